import QtQuick
import Zolt

// "/": assessments and prescriptions, under the brand's gradient app bar.
Rectangle {
    id: page
    objectName: "directoryScreen"
    color: ControlColors.surface

    property url logo: "qrc:/assets/zolt_logo_white.svg"

    // The app bar: the logo as title, the close button as its only action.
    Rectangle {
        id: appBar
        width: parent.width
        height: 56
        z: 1
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.zoltNavy }
            GradientStop { position: 1.0; color: Theme.assessments }
        }

        Image {
            anchors.centerIn: parent
            source: page.logo
            height: 16
            sourceSize.height: 32
            // Drawn beside the page's first frame rather than before it.
            asynchronous: true
            fillMode: Image.PreserveAspectFit
        }
        CloseSdkButton {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Flickable {
        anchors.top: appBar.bottom
        anchors.bottom: footer.top
        width: parent.width
        contentHeight: column.height + 32
        clip: true

        Column {
            id: column
            y: 32
            width: parent.width

            TextLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Test your moves")
                font: Theme.bodyLarge
                color: Theme.zoltBlack
            }
            TextLabel {
                heading: true
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Assessments")
                font: Theme.headlineLarge
                color: Theme.assessments
            }
            Item { width: 1; height: 8 }
            DirectoryCard {
                anchors.horizontalCenter: parent.horizontalCenter
                objectName: "assessmentsCard"
                picture: "image://asset/assessments_thumbnail.png"
                highlight: Theme.assessments
                accessibleName: "Assessments"
                onTapped: Navigator.pushRoute("assessments")
            }
            Item { width: 1; height: 40 }
            TextLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Improve your moves")
                font: Theme.bodyLarge
                color: Theme.zoltBlack
            }
            TextLabel {
                heading: true
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Prescriptions")
                font: Theme.headlineLarge
                color: Theme.prescriptions
            }
            Item { width: 1; height: 8 }
            DirectoryCard {
                anchors.horizontalCenter: parent.horizontalCenter
                objectName: "prescriptionsCard"
                picture: "image://asset/prescriptions_thumbnail.png"
                highlight: Theme.prescriptions
                accessibleName: "Prescriptions"
                onTapped: Navigator.pushRoute("prescriptions")
            }
        }
    }

    PoweredByBottom {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        color: ControlColors.surface
        shadowVisible: false
    }
}
