import QtQuick
import QtMultimedia

// A VideoOutput made once the window has shown a frame with this item in it. Making one ties a
// GL context to its sink, which holds the UI thread for about 100 ms on some platforms: a page
// with a video appears at once and its video a moment later (the players show their last frame
// to a sink that comes late). The video fills the item: its users give it the video's shape.
// For a still video: a playing one drew about twice the render work through it (not explained
// yet), so the looping exercise videos keep a VideoOutput of their own.
Item {
    id: root

    // Null until the output is made.
    readonly property QtObject videoSink: output.item ? (output.item as VideoOutput).videoSink : null
    property bool shown: false

    Loader {
        id: output
        anchors.fill: parent
        active: false
        sourceComponent: VideoOutput {
            fillMode: VideoOutput.Stretch
        }
    }

    // A frame synchronized after this item was made shows it (the UI thread waits while a frame
    // is synchronized): the output is made once that frame is on screen. A frame already on its
    // way when the page was made does not count. The window is let go of once the output is
    // made: every frame would still wake this thread.
    Connections {
        target: output.active ? null : root.Window.window
        function onAfterSynchronizing() { root.shown = true }
        function onFrameSwapped() { if (root.shown) output.active = true }
    }
}
