import QtQuick
import Zolt

// "/workout": the Session Builder. Its skeleton while the questions load, the error page when
// they fail, the question tiles otherwise.
LoadingFaces {
    objectName: "buildrSessionInput"
    pageModel: BuildrSessionInputPageModel {}
    skeleton: "SessionBuilderLoading.qml"
    content: "SessionBuilderInput.qml"
}
