import QtQuick
import Zolt

// "/buildr-session-loading": "building your session" while the workout is generated; a message
// and "GO BACK" when it cannot be; the overview takes the page's place once the workout is there.
Rectangle {
    id: page
    objectName: "buildrSessionLoading"
    color: ControlColors.surface

    BuildrSessionLoadingPageModel {
        id: loading
    }

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -footer.height / 2
        width: parent.width - 48
        spacing: 32
        visible: loading.face === BuildrSessionLoadingPageModel.Loading

        TextLabel {
            heading: true
            width: parent.width
            text: qsTr("building your session")
            font: Theme.displayLarge
            color: Theme.zoltNavy
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        CircularProgressIndicator {
            objectName: "buildingSessionIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100
            strokeWidth: 20
            color: Theme.zoltNavy
            running: parent.visible
        }
    }

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -footer.height / 2
        width: parent.width - 48
        spacing: 32
        visible: loading.face === BuildrSessionLoadingPageModel.Error

        TextLabel {
            width: parent.width
            text: qsTr("Workout not found with attributes selected")
            font: Theme.bodyLarge
            color: Theme.zoltBlack
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        FilledButton {
            objectName: "loadingGoBackButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("GO BACK")
            color: Theme.zoltNavy
            textColor: ControlColors.surface
            Accessible.name: text
            onClicked: loading.goBack()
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
