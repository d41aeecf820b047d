import QtQuick
import Zolt

// The playback buttons under an exercise video: previous (a double tap goes further back),
// play or pause, next. What they do is up to the screen.
Item {
    id: root

    property bool playing: false
    // Without it a double tap on previous is two taps.
    property bool previousDoubleTapEnabled: true

    signal previous()
    signal previousDoubleTap()
    signal playPause()
    signal next()

    objectName: "videoPlayerControls"
    implicitWidth: parent ? parent.width : 358
    implicitHeight: 125 + 2 * 16

    RoundedContainer {
        y: 16
        width: parent.width
        height: 125
        color: Theme.zoltBeige

        Row {
            id: buttons

            // Spread evenly: equal space before, between and after the buttons.
            readonly property real gap: (width - previousButton.width - playPauseButton.width - nextButton.width) / 4

            anchors.centerIn: parent
            width: 250
            leftPadding: gap
            spacing: gap

            CircleIconButton {
                id: previousButton
                objectName: "previousButton"
                anchors.verticalCenter: parent.verticalCenter
                size: 50
                innerSpace: 12
                icon: "qrc:/assets/previous_icon.svg"
                accessibleName: "Previous"
                doubleTapEnabled: root.previousDoubleTapEnabled
                onTapped: root.previous()
                onDoubleTapped: root.previousDoubleTap()
            }

            CircleIconButton {
                id: playPauseButton
                objectName: "playPauseButton"
                anchors.verticalCenter: parent.verticalCenter
                size: 90
                innerSpace: 24
                icon: root.playing ? "qrc:/assets/pause_icon.svg" : "qrc:/assets/play_icon.svg"
                accessibleName: root.playing ? "Pause" : "Play"
                onTapped: root.playPause()
            }

            CircleIconButton {
                id: nextButton
                objectName: "nextButton"
                anchors.verticalCenter: parent.verticalCenter
                size: 50
                innerSpace: 12
                icon: "qrc:/assets/next_icon.svg"
                accessibleName: "Next"
                onTapped: root.next()
            }
        }
    }
}
