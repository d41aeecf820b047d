import QtQuick
import Zolt

// The lines marked for qmllint are delegates reaching this file's ids, which QML allows and
// Qt 6.4's qmllint cannot follow.

// Expandable panels, one per row of the model: a beige card whose header row ends in a state icon
// (a green check when open, a down arrow when closed, the new icon growing and turning in over
// 350 ms) and whose body cross-fades in and out over 200 ms. Open panels stand apart from their
// neighbours. A tap on a header reports the panel's index and whether it was open; the model's
// `selected` role says which panel is open. Panels are the Repeater's delegates, kept by index,
// so each keeps its animations across changes.
Column {
    id: root

    property alias model: panels.model
    // A header has `text`, `panelIndex` and `open` properties, a body a `picture` one; the list
    // keeps them bound to their row.
    property Component header
    property Component body

    signal expansionChanged(int index, bool wasOpen)

    readonly property real gap: 16

    Repeater {
        id: panels

        delegate: Item {
            id: panel
            required property int index
            required property string description
            required property string picture
            required property bool selected

            readonly property bool open: selected

            width: root.width // qmllint disable unqualified
            height: gapBefore.height + card.height + gapAfter.height

            Item {
                id: gapBefore
                width: parent.width
                // At most one panel is open: an open panel's predecessor is always closed.
                height: panel.open && panel.index > 0 ? root.gap : 0 // qmllint disable unqualified
                Behavior on height { NumberAnimation { duration: 200 } }
            }

            Item {
                id: card
                y: gapBefore.height
                width: parent.width
                height: headerRow.height + bodyArea.height

                BoxShadow {
                    anchors.fill: parent
                    radius: Theme.kSmallBorderRadiusCircular
                    offset: Qt.point(0, 2)
                    blur: 6
                }
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.kSmallBorderRadiusCircular
                    color: Theme.zoltBeige
                }

                Item {
                    id: headerRow
                    width: parent.width
                    height: Math.max(48, headerLoader.height)
                    Behavior on height { NumberAnimation { duration: 200 } }

                    TapSurface {
                        anchors.fill: parent
                        radius: Theme.kSmallBorderRadiusCircular
                        accessibleName: panel.description
                        // An open panel is the chosen answer.
                        Accessible.checkable: true
                        Accessible.checked: panel.open
                        Accessible.description: panel.open ? qsTr("Expanded") : qsTr("Collapsed")
                        onTapped: root.expansionChanged(panel.index, panel.open) // qmllint disable unqualified
                    }
                    Loader {
                        id: headerLoader
                        anchors.left: parent.left
                        anchors.right: icon.left
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: root.header // qmllint disable unqualified
                    }
                    // What the header is built from: its row's text, index and whether it is open.
                    Binding {
                        target: headerLoader.item
                        property: "text"
                        value: panel.description
                        when: headerLoader.status === Loader.Ready
                    }
                    Binding {
                        target: headerLoader.item
                        property: "panelIndex"
                        value: panel.index
                        when: headerLoader.status === Loader.Ready
                    }
                    Binding {
                        target: headerLoader.item
                        property: "open"
                        value: panel.open
                        when: headerLoader.status === Loader.Ready
                    }
                    Item {
                        id: icon
                        objectName: panel.open ? "panelOpenIcon" : "panelClosedIcon"
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: 35
                        height: 35

                        Item {
                            id: turning
                            anchors.fill: parent
                            // Each change grows the new icon and turns it from 3/4 of a turn to a whole one.
                            scale: 1
                            rotation: 360
                            Connections {
                                target: panel
                                function onOpenChanged() { iconChange.restart() }
                            }
                            ParallelAnimation {
                                id: iconChange
                                NumberAnimation { target: turning; property: "scale"; from: 0; to: 1; duration: 350 }
                                NumberAnimation { target: turning; property: "rotation"; from: 270; to: 360; duration: 350 }
                            }

                            Rectangle {
                                anchors.centerIn: parent
                                width: 28
                                height: 28
                                radius: 14
                                color: ControlColors.completed
                                visible: panel.open
                                CheckMark {
                                    anchors.centerIn: parent
                                    width: 20
                                    height: 20
                                    color: ControlColors.sheet
                                }
                            }
                            TintedIcon {
                                anchors.fill: parent
                                visible: !panel.open
                                source: "qrc:/assets/icon_arrow_down.svg"
                                color: Theme.iconsColor
                            }
                        }
                    }
                }

                Item {
                    id: bodyArea
                    y: headerRow.height
                    width: parent.width
                    height: panel.open ? bodyLoader.height : 0
                    clip: true
                    Behavior on height {
                        NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
                    }

                    Loader {
                        id: bodyLoader
                        width: parent.width
                        sourceComponent: root.body // qmllint disable unqualified
                        // Fades out in the first 60% of the change, in during the last 60%.
                        opacity: panel.open ? 1 : 0
                        Behavior on opacity {
                            SequentialAnimation {
                                PauseAnimation { duration: panel.open ? 80 : 0 }
                                NumberAnimation { duration: 120; easing.type: Easing.InOutCubic }
                            }
                        }
                    }
                    Binding {
                        target: bodyLoader.item
                        property: "picture"
                        value: panel.picture
                        when: bodyLoader.status === Loader.Ready
                    }
                }
            }

            Item {
                id: gapAfter
                y: gapBefore.height + card.height
                width: parent.width
                height: panel.open && panel.index < panels.count - 1 ? root.gap : 0 // qmllint disable unqualified
                Behavior on height { NumberAnimation { duration: 200 } }
            }
        }
    }
}
