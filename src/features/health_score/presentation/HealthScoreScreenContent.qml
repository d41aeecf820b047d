import QtQuick
import Zolt

// The score ring and the body segment rows. Expanding the list hides the header and shrinks the
// ring; every size change is animated over 500 ms.
StackScaffold {
    id: content
    required property HealthScorePageModel pageModel
    readonly property bool expanded: pageModel.expanded

    objectName: "healthScoreScreenContent"
    color: Qt.alpha(Theme.zoltNavy, 0.1)
    showFooter: false

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 32
        clip: true

        Column {
            id: column
            width: parent.width

            // 1. Header, only while collapsed.
            Item {
                width: parent.width
                height: content.expanded ? 0 : header.height + 8
                opacity: content.expanded ? 0 : 1
                clip: true
                Behavior on height { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
                Behavior on opacity { NumberAnimation { duration: 500 } }

                Column {
                    id: header
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8

                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        source: "image://asset/zolt_logo_small.png"
                        height: 16
                        sourceSize.height: height
                        fillMode: Image.PreserveAspectFit
                    }
                    TextLabel {
                        heading: true
                        text: qsTr("Health Score")
                        font: Theme.headlineLarge
                        color: Theme.zoltNavy
                        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                        layer.effect: CardShadow { offset: Qt.point(0, 3); blur: 6 }
                    }
                }
            }

            // 2. The score card.
            Item {
                width: parent.width
                height: card.height + (content.expanded ? 16 : 48)
                Behavior on height { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }

                RoundedContainer {
                    id: card
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: content.expanded ? 16 : 24
                    width: content.expanded ? 200 : 275
                    height: content.expanded ? 180 : 235
                    Behavior on width { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
                    Behavior on height { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
                    Behavior on y { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }

                    ScoreRing {
                        id: ring
                        anchors.centerIn: parent
                        anchors.verticalCenterOffset: -8
                        diameter: content.expanded ? 130 : 180
                        lineWidth: content.expanded ? 24 : 36
                        score: content.pageModel.score
                        scoreFont: content.expanded ? Theme.displaySmall : Theme.displayLarge
                    }
                    TextLabel {
                        anchors.right: ring.right
                        anchors.top: ring.bottom
                        anchors.topMargin: 2
                        text: qsTr("/100")
                        font: Theme.labelMedium
                        color: Theme.zoltNavy
                    }
                }
            }

            // 3. Section title and the see-all switch.
            Item {
                x: 16
                width: parent.width - 32
                height: 48

                TextLabel {
                    heading: true
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Body Segments")
                    font: Theme.headlineSmall
                    color: Theme.zoltNavy
                }
                TapSurface {
                    objectName: "seeAllButton"
                    visible: content.pageModel.showSeeAll
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: seeRow.width + 16
                    height: 36
                    radius: 18
                    accessibleName: content.pageModel.seeButtonText
                    Accessible.description: content.pageModel.expanded ? qsTr("Expanded") : qsTr("Collapsed")
                    onTapped: content.pageModel.toggleExpanded()

                    Row {
                        id: seeRow
                        anchors.centerIn: parent
                        spacing: 4
                        TextLabel {
                            anchors.verticalCenter: parent.verticalCenter
                            text: content.pageModel.seeButtonText
                            font: Theme.labelLarge
                            color: Theme.zoltNavy
                        }
                        TintedIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18
                            height: 18
                            source: content.pageModel.seeButtonIcon
                            color: Theme.iconsColor
                        }
                    }
                }
            }

            // 4. The flagged body segments.
            Column {
                x: 16
                width: parent.width - 32
                spacing: 8

                Repeater {
                    model: content.pageModel.rows
                    BodyFlagRow {
                        width: parent.width
                    }
                }
            }
        }
    }
}
