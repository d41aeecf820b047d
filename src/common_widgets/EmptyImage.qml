import QtQuick

// In place of a picture that does not exist.
EmptyMediaPanel {
    objectName: "emptyImage"
    text: qsTr("No image found for this exercise.")
}
