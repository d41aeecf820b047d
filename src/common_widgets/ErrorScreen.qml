import QtQuick
import QtQuick.Layouts
import Zolt

// The page shown in place of content whose load failed.
StackScaffold {
    // The failure's text, kept for whoever needs it; the page does not show it.
    property string error

    objectName: "errorScreen"
    color: Qt.alpha(ControlColors.errorAccent, 0.1)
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
                    Layout.fillWidth: true
                    text: qsTr("Something went wrong.")
                    font.family: Theme.headlineSmall.family
                    font.pixelSize: Theme.headlineSmall.pixelSize
                    font.weight: Font.ExtraBold
                    color: Theme.zoltNavy
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }

                FilledButton {
                    objectName: "goBackButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: parent.width
                    text: qsTr("GO BACK")
                    color: ControlColors.errorAccent
                    onClicked: Navigator.pop()
                }
            }
        }
    }
}
