import QtQuick
import Zolt

// The time left of the countdown of `duration` seconds. Showing it starts that countdown and
// keeps it running; every screen that names the same duration shows the same countdown.
Item {
    id: root

    property int duration
    property color color: Theme.sessionBuilder
    readonly property TimerTextModel countdown: TimerTextModel {
        duration: root.duration
    }

    objectName: "timerText"
    implicitWidth: 110
    implicitHeight: label.implicitHeight

    TextLabel {
        id: label
        objectName: "timerTextLabel"
        anchors.centerIn: parent
        text: root.countdown.timeLeft
        Accessible.name: qsTr("%1 left").arg(text)
        font: Theme.displayMedium
        color: root.color
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: CardShadow {
            offset: Qt.point(0, 3)
        }
    }
}
