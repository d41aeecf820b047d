import QtQuick
import Zolt

// "/workout": the Session Builder. Its skeleton while the questions load, the error page when
// they fail, the question tiles otherwise.
LoadingFaces {
    objectName: "buildrSessionInput"
    pageModel: BuildrSessionInputPageModel {}
    skeleton: Qt.resolvedUrl("SessionBuilderLoading.qml")
    content: Qt.resolvedUrl("SessionBuilderInput.qml")
}
