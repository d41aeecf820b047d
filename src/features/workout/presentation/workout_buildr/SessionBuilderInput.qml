pragma ComponentBehavior: Bound

import QtQuick
import Zolt

// The Session Builder's questions as tiles of which one at a time is open, and "BUILD SESSION".
// A tile opens when it is the first or the question before it has an answer. The tile list is
// made afresh, every tile closed, each time the page model's list key changes.
Rectangle {
    id: root

    required property BuildrSessionInputPageModel pageModel

    objectName: "sessionBuilderInput"
    color: Qt.alpha(Theme.sessionBuilder, 0.1)

    Rectangle {
        y: 200
        width: parent.width
        height: parent.height
        radius: Theme.kMediumBorderRadiusCircular
        color: ControlColors.sheet
    }

    Item {
        id: topRow
        x: 24
        y: 36
        width: parent.width - 48
        height: 72

        CustomBackButton {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
        }
        CustomCloseButton {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    TextLabel {
        heading: true
        id: title
        anchors.top: topRow.bottom
        width: parent.width
        text: qsTr("Session Builder")
        font: Theme.headlineLarge
        color: Theme.sessionBuilder
        horizontalAlignment: Text.AlignHCenter
    }

    Repeater {
        // One list per key: a new key starts a new list.
        model: [root.pageModel.listKey]

        ExpandedTileList {
            required property string modelData

            objectName: modelData
            anchors.top: title.bottom
            anchors.topMargin: 16
            anchors.bottom: buildButton.top
            anchors.bottomMargin: 16
            width: root.width
            clip: true
            itemCount: root.pageModel.questions.length
            tile: Component {
                ExpandedTile {
                    id: tile

                    readonly property BuildrQuestionItem question: root.pageModel.questions[index] ?? null

                    objectName: "question-" + index
                    headerEnabled: question ? question.canOpen : false
                    accessibleName: question ? question.type : ""

                    title: Row {
                        spacing: 12

                        TintedIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 26
                            height: 26
                            source: tile.question ? tile.question.icon : ""
                        }
                        TextLabel {
                            anchors.verticalCenter: parent.verticalCenter
                            text: tile.question ? tile.question.type : ""
                            font: Theme.titleMedium
                            color: Theme.zoltNavy
                        }
                        TextLabel {
                            anchors.verticalCenter: parent.verticalCenter
                            text: tile.question ? tile.question.answersSelected : ""
                            font: Theme.bodyMedium
                            color: Theme.zoltBlack
                        }
                    }
                    trailing: AssessmentIconStatus {
                        visible: tile.question ? tile.question.answered : false
                        diameter: 25
                    }

                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Theme.dividerColor
                    }
                    Item {
                        width: parent.width
                        height: 12
                    }
                    TextLabel {
                        width: parent.width
                        text: tile.question ? tile.question.question : ""
                        font: Theme.bodyLarge
                        color: Theme.zoltNavy
                        wrapMode: Text.WordWrap
                    }
                    Item {
                        width: parent.width
                        height: 12
                    }
                    Flow {
                        width: parent.width
                        spacing: 8

                        Repeater {
                            model: tile.question ? tile.question.answerLabels : []

                            CustomRectableButton {
                                required property int index
                                required property string modelData

                                width: tile.question.buttonSize.width
                                height: tile.question.buttonSize.height
                                label: modelData
                                selected: tile.question.answerSelected[index] ?? false
                                onTapped: root.pageModel.toggleAnswer(tile.index, index)
                            }
                        }
                    }
                }
            }
        }
    }

    FilledButton {
        id: buildButton
        objectName: "buildSessionButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 32
        text: qsTr("BUILD SESSION")
        enabled: root.pageModel.valid
        color: enabled ? Theme.sessionBuilder : Qt.alpha(Theme.zoltBlack, 0.3)
        textColor: ControlColors.surface
        Accessible.name: text
        onClicked: root.pageModel.buildSession()
    }
}
