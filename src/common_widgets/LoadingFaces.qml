import QtQuick
import Zolt

// The faces of a page that loads: its skeleton while loading, the error page when the load
// failed, its content once there is a value. Skeleton and content are files (the page gives them
// with Qt.resolvedUrl: Qt 6 resolves a url where it is used, here), so that the content can be
// given the page model as its required `pageModel` when it is made (in Qt 6.4 a Component
// declared in the page could reach the model only through the page's scope).
Item {
    id: faces

    required property LoadingPageModel pageModel
    required property url content
    // Empty: a blank page while loading.
    property url skeleton

    function show() {
        switch (faces.pageModel.face) {
        case LoadingPageModel.Content:
            face.setSource(faces.content, { "pageModel": faces.pageModel });
            break;
        case LoadingPageModel.Error:
            face.setSource(Qt.resolvedUrl("ErrorScreen.qml"), { "error": faces.pageModel.errorText });
            break;
        default:
            face.setSource(faces.skeleton, {});
        }
    }

    Loader {
        id: face
        anchors.fill: parent
    }

    Connections {
        target: faces.pageModel
        function onFaceChanged() { faces.show(); }
    }

    Component.onCompleted: show()
}
