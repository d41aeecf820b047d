import QtQuick
import QtQuick.Layouts
import Zolt

// A white card row: icon, title and value, and the completed badge at its end.
RoundedContainer {
    id: root

    property url icon
    property string title
    property string value

    implicitWidth: parent ? parent.width : 358
    implicitHeight: 72

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 8

        // Icon, title and value share the width one to three to two.
        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true

            TintedIcon {
                anchors.centerIn: parent
                source: root.icon
            }
        }

        TextLabel {
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            text: root.title
            font: Theme.titleLarge
            color: Theme.zoltNavy
            elide: Text.ElideRight
        }

        TextLabel {
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            text: root.value
            font: Theme.bodyMedium
            color: Theme.zoltBlack
            elide: Text.ElideRight
        }

        AssessmentIconStatus {
            diameter: 25
        }
    }
}
