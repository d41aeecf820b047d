import QtQuick
import Zolt

// The confirming button of the forms: its label in capitals, a spinner while busy.
FilledButton {
    property string label: qsTr("Confirm")

    objectName: "primaryButton"
    text: label.toUpperCase()
}
