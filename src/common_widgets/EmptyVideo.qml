import QtQuick

// In place of a video that does not exist or cannot play; fills what its parent leaves it.
EmptyMediaPanel {
    objectName: "emptyVideo"
    text: qsTr("No video found for this exercise")
    padding: 16
    pictureHeight: 85
}
