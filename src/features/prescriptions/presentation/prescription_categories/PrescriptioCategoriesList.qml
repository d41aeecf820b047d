pragma ComponentBehavior: Bound

import QtQuick
import Zolt

// The prescribed exercises by body segment: the heading, then one row of cards per segment, or
// the empty view when nothing is prescribed yet.
StackScaffold {
    id: list
    required property PrescriptionCategoriesPageModel pageModel

    objectName: "prescriptioCategoriesList"
    color: Qt.alpha(Theme.prescriptions, 0.1)
    sheetTop: 230
    footerShadow: pageModel.footerShadow

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 16
        clip: true
        // Always pulls, even when the content is short.
        boundsBehavior: Flickable.DragOverBounds
        flickableDirection: Flickable.VerticalFlick

        Column {
            id: column
            width: parent.width

            // 1. The heading.
            Column {
                x: 56
                width: parent.width - 112
                spacing: 8

                TextLabel {
                    heading: true
                    width: parent.width
                    text: qsTr("Prescriptions")
                    font: Theme.headlineLarge
                    color: Theme.prescriptions
                    horizontalAlignment: Text.AlignHCenter
                    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                    layer.effect: CardShadow { offset: Qt.point(0, 1); blur: 2 }
                }
                TextLabel {
                    width: parent.width
                    text: qsTr("Assessment-driven exercises curated for you. Try each one for a minute, or more!")
                    font: Theme.bodyMedium
                    color: Theme.zoltNavy
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
            Item { width: 1; height: 36 }

            // 2. Nothing prescribed yet.
            Column {
                objectName: "emptyPrescriptions"
                visible: list.pageModel.empty
                x: 76
                width: parent.width - 152
                spacing: 16
                topPadding: 150

                TextLabel {
                    width: parent.width
                    text: qsTr("You don’t have any prescriptions… yet!")
                    font: Theme.titleLarge
                    color: Theme.zoltNavy
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                TextLabel {
                    width: parent.width
                    text: qsTr("Complete your assessments to get exercises prescribed for you.")
                    font: Theme.bodyMedium
                    color: Theme.zoltNavy
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }

            // 3. One section per body segment.
            Repeater {
                model: list.pageModel.sections

                Column {
                    id: section
                    required property int index
                    required property string label
                    required property list<QtObject> cards

                    width: column.width
                    bottomPadding: 36

                    // An empty label still takes its line.
                    TextLabel {
                        heading: true
                        x: 24
                        text: section.label
                        font: Theme.labelSmall
                        color: Theme.zoltNavy
                        textFormat: Text.PlainText
                    }
                    Item { width: 1; height: 12 }
                    ListView {
                        width: parent.width
                        height: 150 + 12 + 40
                        orientation: ListView.Horizontal
                        leftMargin: 16
                        rightMargin: 16
                        spacing: 8
                        clip: true
                        model: section.cards

                        delegate: ExerciseItem {
                            required property int index
                            required property ExerciseItemModel modelData
                            card: modelData
                            segment: section.label
                            onTapped: list.pageModel.chooseExercise(section.index, index)
                        }
                    }
                }
            }
        }
    }
}
