import QtQuick
import Zolt

// "/prescriptions": the skeleton while the prescriptions load, the error page when they fail, the
// exercises by body segment otherwise.
Item {
    id: page
    objectName: "prescriptionCategoriesScreen"

    PrescriptionCategoriesPageModel {
        id: categories
    }

    Loader {
        anchors.fill: parent
        sourceComponent: categories.face === PrescriptionCategoriesPageModel.Content ? contentFace
                       : categories.face === PrescriptionCategoriesPageModel.Error ? errorFace : loadingFace
    }

    // The faces reach the page model through the page's scope: a Loader of Qt 6.4 cannot make
    // components bound to their creation context.
    // qmllint disable unqualified
    Component {
        id: loadingFace
        PrescriptionCategoriesLoading {}
    }
    Component {
        id: errorFace
        ErrorScreen {
            error: categories.errorText
        }
    }
    Component {
        id: contentFace
        PrescriptioCategoriesList {
            pageModel: categories
        }
    }
    // qmllint enable unqualified
}
