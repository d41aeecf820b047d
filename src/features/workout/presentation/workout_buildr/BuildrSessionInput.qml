import QtQuick
import Zolt

// "/workout": the Session Builder. Its skeleton while the questions load, the error page when
// they fail, the question tiles otherwise.
Item {
    id: page
    objectName: "buildrSessionInput"

    BuildrSessionInputPageModel {
        id: builder
    }

    Loader {
        anchors.fill: parent
        sourceComponent: builder.face === BuildrSessionInputPageModel.Content ? contentFace
                       : builder.face === BuildrSessionInputPageModel.Error ? errorFace : loadingFace
    }

    // qmllint disable unqualified
    Component {
        id: loadingFace
        SessionBuilderLoading {}
    }
    Component {
        id: errorFace
        ErrorScreen {
            error: builder.errorText
        }
    }
    Component {
        id: contentFace
        SessionBuilderInput {
            pageModel: builder
        }
    }
    // qmllint enable unqualified
}
