import QtQuick
import QtMultimedia

// A VideoOutput made once the window has shown a frame with this item in it. Making one ties a
// GL context to its sink, which holds the UI thread for about 100 ms on some platforms: a page
// with a video appears at once and its video a moment later (the players show their last frame
// to a sink that comes late). The video fills the item: its users give it the video's shape.
Item {
    id: root

    // Null until the output is made.
    readonly property QtObject videoSink: output.item ? (output.item as VideoOutput).videoSink : null

    Loader {
        id: output
        anchors.fill: parent
        active: false
        sourceComponent: VideoOutput {
            fillMode: VideoOutput.Stretch
        }
    }

    Connections {
        target: root.Window.window
        enabled: !output.active
        function onFrameSwapped() { output.active = true }
    }
}
