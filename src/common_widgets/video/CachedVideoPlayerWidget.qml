import QtQuick
import QtMultimedia
import Zolt

// The looping, silent video of a URL, centred in a box 375 high: a spinner while it loads, the
// empty-video panel when it cannot play, otherwise the video at its own aspect ratio.
Item {
    id: root

    property string exerciseVideoUrl

    objectName: "cachedVideoPlayer"
    implicitWidth: parent ? parent.width : 375
    implicitHeight: 375

    readonly property CachedVideoPlayerModel video: CachedVideoPlayerModel {
        url: root.exerciseVideoUrl
        videoSink: output.videoSink
    }

    CircularProgressIndicator {
        objectName: "cachedVideoPlayerBusy"
        anchors.centerIn: parent
        visible: root.video.state === CachedVideoPlayerModel.Loading
                 || root.video.state === CachedVideoPlayerModel.NotInitialized
        running: visible
    }

    EmptyVideo {
        anchors.fill: parent
        visible: root.video.state === CachedVideoPlayerModel.Failed
    }

    VideoOutput {
        id: output

        readonly property real ratio: root.video.aspectRatio

        objectName: "cachedVideoPlayerVideo"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height * ratio)
        height: width / ratio
        // The item already has the video's shape.
        fillMode: VideoOutput.Stretch
        visible: root.video.state === CachedVideoPlayerModel.Ready
    }
}
