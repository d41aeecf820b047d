pragma ComponentBehavior: Bound

import QtQuick
import Zolt

// "/movement-health-dashboard": all five features, and a way out of the module.
Rectangle {
    id: page
    objectName: "movementHealthDashboard"
    color: Qt.alpha(Theme.zoltBeige, 0.7)

    Rectangle {
        y: 164
        width: parent.width
        height: parent.height
        radius: Theme.kMediumBorderRadiusCircular
        color: ControlColors.surface
    }

    Flickable {
        anchors.fill: parent
        anchors.bottomMargin: footer.height
        contentHeight: column.height + 64 + 16
        clip: true

        Column {
            id: column
            x: 16
            y: 64
            width: parent.width - 32
            spacing: 12

            Item {
                width: parent.width
                height: Math.max(heading.height, close.height) + 38 - 12

                TextLabel {
                    id: heading
                    heading: true
                    anchors.left: parent.left
                    anchors.right: close.left
                    anchors.rightMargin: 16
                    text: qsTr("Movement\nHealth Dashboard")
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.titleMedium
                    color: Theme.zoltNavy
                }
                CustomCloseButton {
                    id: close
                    anchors.right: parent.right
                    anchors.top: parent.top
                }
            }

            Repeater {
                model: DashboardEntryListModel {}

                RoundedContainer {
                    id: card
                    required property string title
                    required property string subtitle
                    required property string iconAsset
                    required property string route

                    width: column.width
                    height: entryRow.height + 48
                    radius: Theme.kMediumBorderRadiusCircular
                    tappable: true
                    accessibleName: title
                    onTapped: Navigator.push(route)

                    Row {
                        id: entryRow
                        x: 24
                        y: 24
                        width: parent.width - 48
                        spacing: 16

                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 56
                            height: 56
                            radius: 28
                            color: ControlColors.surface

                            BoxShadow {
                                anchors.fill: parent
                                z: -1
                                radius: parent.radius
                                offset: Qt.point(0, 3)
                                blur: 6
                            }

                            TintedIcon {
                                anchors.fill: parent
                                anchors.margins: 12
                                source: card.iconAsset
                            }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 56 - 16
                            spacing: 4

                            TextLabel {
                                width: parent.width
                                text: card.title
                                wrapMode: Text.Wrap
                                font: Theme.headlineSmall
                                color: Theme.zoltNavy
                            }
                            TextLabel {
                                width: parent.width
                                text: card.subtitle
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font: Theme.bodyMedium
                                color: Theme.zoltBlack
                            }
                        }
                    }
                }
            }
        }
    }

    PoweredByBottom {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        color: ControlColors.surface
        shadowVisible: false
    }
}
