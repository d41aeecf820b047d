import QtQuick
import Zolt

// A card that opens to show its content under its header. It follows its controller: whoever
// changes the controller's value, the tile opens or closes (over 200 ms, easing). An enabled
// header toggles the controller when tapped, then reports `tapped`; a long press, or any press on
// a disabled header, does nothing.
//     ExpandedTile {
//         title: TextLabel { ... }
//         trailing: AssessmentIconStatus {}
//         TextLabel { ... }    // the content
//     }
Item {
    id: root

    // The tile's place in its list (-1 outside a list).
    property int index: -1
    property ExpandedTileController controller: ExpandedTileController {}
    property bool headerEnabled: true
    property alias title: titleSlot.data
    property alias trailing: trailingSlot.data
    default property alias content: contentColumn.data
    // What screen readers call the header; give it the title's text.
    property alias accessibleName: header.accessibleName
    readonly property bool expanded: controller ? controller.expanded : false

    signal tapped()

    implicitWidth: parent ? parent.width : 358
    implicitHeight: card.height + 8

    BoxShadow {
        anchors.fill: card
        radius: Theme.kMediumBorderRadiusCircular
        offset: root.expanded ? Qt.point(4, 6) : Qt.point(2, 3)
        blur: root.expanded ? 12 : 6
    }

    Item {
        id: card
        x: 16
        y: 4
        width: parent.width - 32
        height: header.height + (root.expanded ? contentColumn.height + 24 : 0)
        clip: true

        Behavior on height {
            NumberAnimation {
                duration: 200
                easing.type: Easing.BezierSpline
                // The "ease" curve.
                easing.bezierCurve: [0.25, 0.1, 0.25, 1.0, 1.0, 1.0]
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: Theme.kMediumBorderRadiusCircular
            color: ControlColors.surface
        }

        TapSurface {
            id: header
            objectName: "expandedTileHeader"
            width: parent.width
            height: headerRow.height + 48
            radius: Theme.kMediumBorderRadiusCircular
            rippleColor: ControlColors.tileRipple
            enabled: root.headerEnabled
            longPressIgnored: true
            Accessible.description: root.expanded ? qsTr("Expanded") : qsTr("Collapsed")
            onTapped: {
                if (root.controller)
                    root.controller.toggle()
                root.tapped()
            }
        }

        Row {
            id: headerRow
            x: 24
            y: 24
            width: parent.width - 48

            Item {
                id: titleSlot
                width: headerRow.width - trailingBox.width
                height: childrenRect.height
                anchors.verticalCenter: parent.verticalCenter
            }

            Item {
                id: trailingBox
                width: trailingSlot.childrenRect.width > 0 ? trailingSlot.childrenRect.width + 8 : 0
                height: trailingSlot.childrenRect.height
                anchors.verticalCenter: parent.verticalCenter

                Item {
                    id: trailingSlot
                    x: 4
                    width: childrenRect.width
                    height: childrenRect.height
                }
            }
        }

        Column {
            id: contentColumn
            x: 24
            y: header.height
            width: parent.width - 48
            visible: card.height > header.height
        }
    }
}
