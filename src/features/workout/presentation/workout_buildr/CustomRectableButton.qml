import QtQuick
import Zolt

// An answer of the Session Builder: a white box with a soft shadow whose border and bold label
// show that it is selected. A tap always runs its action.
Item {
    id: root

    property string label
    property bool selected: false

    signal tapped()

    implicitWidth: 75
    implicitHeight: 75

    BoxShadow {
        anchors.fill: parent
        radius: Theme.kSmallBorderRadiusCircular
        offset: Qt.point(2, 3)
        blur: 6
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.kSmallBorderRadiusCircular
        color: ControlColors.surface
        border.width: 2
        border.color: root.selected ? Theme.sessionBuilder : ControlColors.surface
    }

    TapSurface {
        objectName: "customRectableButton"
        anchors.fill: parent
        radius: Theme.kSmallBorderRadiusCircular
        accessibleName: root.label
        Accessible.checkable: true
        Accessible.checked: root.selected
        onTapped: root.tapped()
    }

    TextLabel {
        anchors.fill: parent
        anchors.margins: 4
        text: root.label
        font.family: Theme.bodyMedium.family
        font.pixelSize: Theme.bodyMedium.pixelSize
        font.weight: root.selected ? Font.Bold : Theme.bodyMedium.weight
        color: root.selected ? Theme.zoltNavy : Theme.zoltBlack
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
    }
}
