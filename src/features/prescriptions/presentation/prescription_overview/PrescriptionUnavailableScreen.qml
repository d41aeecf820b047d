import QtQuick
import QtQuick.Layouts
import Zolt

// In place of the walkthrough when the picked exercise is no longer in the prescription list.
StackScaffold {
    objectName: "prescriptionUnavailableScreen"
    color: Qt.alpha(Theme.prescriptions, 0.1)
    sheetTop: 200
    footerShadow: false

    Column {
        width: parent.width

        AppBarSpacing {}

        RoundedContainer {
            x: 24
            width: parent.width - 48
            height: 230

            ColumnLayout {
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 48

                TextLabel {
                    heading: true
                    Layout.fillWidth: true
                    text: qsTr("This exercise is no longer available.")
                    font: Theme.headlineSmall
                    color: Theme.zoltNavy
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }

                FilledButton {
                    objectName: "goBackButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: parent.width
                    text: qsTr("GO BACK")
                    color: Theme.prescriptions
                    onClicked: Navigator.pop()
                }
            }
        }
    }
}
