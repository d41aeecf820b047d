import QtQuick
import Zolt

// A title and subtitle with a round check box on the right. It holds no state: a tap reports
// the new value through `toggled`, and the box shows it only once the owner sets `value`.
Item {
    id: root

    property string title
    property string subtitle
    property color color: Theme.zoltNavy
    property bool value: false

    signal toggled(bool value)

    implicitWidth: parent ? parent.width : 300
    implicitHeight: Math.max(texts.height, box.height) + 16

    // Read as one check box: its title is its name, its subtitle its description.
    activeFocusOnTab: enabled
    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.checkable: true
    Accessible.checked: value
    Accessible.onToggleAction: root.toggle()
    Accessible.onPressAction: root.toggle()

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Space && event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            root.toggle()
    }

    function toggle() {
        if (root.enabled)
            root.toggled(!root.value)
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.toggled(!root.value)
    }

    FocusRing {
        anchors.fill: parent
        anchors.margins: -4
        radius: Theme.kSmallBorderRadiusCircular
        shown: root.activeFocus
    }

    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: box.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        TextLabel {
            width: parent.width
            text: root.title
            Accessible.ignored: true
            font: Theme.headlineSmall
            color: root.color
            wrapMode: Text.Wrap
        }
        TextLabel {
            width: parent.width
            text: root.subtitle
            Accessible.ignored: true
            font: Theme.bodySmall
            color: Theme.zoltBlack
            wrapMode: Text.Wrap
            visible: text.length > 0
        }
    }

    BoxShadow {
        anchors.fill: box
        radius: box.radius
        offset: Qt.point(0, 3)
        blur: 6
    }

    Rectangle {
        id: box
        objectName: "checkBox"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 25
        height: 25
        radius: width / 2
        color: ControlColors.surface

        // The check box itself, 1.4 times its usual 18.
        Rectangle {
            anchors.centerIn: parent
            width: 18 * 1.4
            height: width
            radius: width / 2
            color: root.value ? ControlColors.completed : ControlColors.surface
            border.width: root.value ? 0 : 2
            border.color: root.color

            CheckMark {
                objectName: "checkMark"
                anchors.centerIn: parent
                width: parent.width - 6
                height: width
                visible: root.value
                color: ControlColors.surface
            }
        }
    }
}
