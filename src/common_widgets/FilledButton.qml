import QtQuick
import QtQuick.Controls.Basic
import Zolt

// The app's filled button: 300 by 50, fully rounded, raised, its label in labelLarge. While
// busy it shows a spinner in the label's colour and cannot be pressed (a page that disables it
// for its own reasons binds `enabled: !busy && ...`). Its colours stay as given when disabled:
// the pages say how a disabled button looks.
Button {
    id: root

    property color color: Theme.primary
    property color textColor: Theme.onPrimary
    property bool busy: false

    implicitWidth: 300
    implicitHeight: 50
    enabled: !busy
    font: Theme.labelLarge
    focusPolicy: Qt.StrongFocus
    // A stock button gives screen readers a press that does nothing; theirs is a click, and
    // Return clicks as Space does.
    Accessible.onPressAction: {
        if (root.enabled)
            root.clicked()
    }
    Keys.onReturnPressed: event => root.pressedByKey(event)
    Keys.onEnterPressed: event => root.pressedByKey(event)

    function pressedByKey(event: var) {
        event.accepted = true
        if (!event.isAutoRepeat && root.enabled)
            root.clicked()
    }

    contentItem: Item {
        Text {
            anchors.fill: parent
            visible: !root.busy
            text: root.text
            font: root.font
            color: root.textColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        CircularProgressIndicator {
            objectName: "buttonBusyIndicator"
            anchors.centerIn: parent
            width: 24
            height: 24
            strokeWidth: 3
            visible: root.busy
            running: root.busy
            color: root.textColor
        }
    }

    background: Item {
        // Raised as a filled button is.
        BoxShadow {
            anchors.fill: parent
            radius: height / 2
            offset: Qt.point(0, 3)
            blur: 8
        }

        Rectangle {
            anchors.fill: parent
            radius: Theme.kBigBorderRadiusCircular
            color: root.down ? Qt.darker(root.color, 1.12) : root.color
        }

        FocusRing {
            anchors.fill: parent
            radius: height / 2
            shown: root.activeFocus
        }
    }
}
