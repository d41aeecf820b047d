import QtQuick
import Zolt

// One assessment as a card: its picture, label and description, and the completed badge once the
// user has a value for it. The whole card reacts to a tap.
Item {
    id: root

    property string label
    property string description
    property string thumbnail
    property bool done

    signal tapped()

    objectName: "assessmentItem"
    implicitHeight: 96

    BoxShadow {
        anchors.fill: parent
        radius: Theme.kSmallBorderRadiusCircular
        offset: Qt.point(2, 3)
        blur: 6
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.kSmallBorderRadiusCircular
        color: Theme.zoltBeige
    }

    TapSurface {
        anchors.fill: parent
        radius: Theme.kSmallBorderRadiusCircular
        accessibleName: root.label
        onTapped: root.tapped()
    }

    Row {
        id: row
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10

        // Two, three and one parts of the width.
        readonly property real part: (width - 2 * spacing) / 6

        Rectangle {
            width: row.part * 2
            height: row.height
            radius: Theme.kSmallBorderRadiusCircular
            color: ControlColors.sheet
            clip: true

            CachedImage {
                anchors.fill: parent
                anchors.margins: 4
                url: root.thumbnail
                radius: Theme.kSmallBorderRadiusCircular
            }
        }
        Column {
            width: row.part * 3
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            TextLabel {
                width: parent.width
                text: root.label
                font: Theme.titleSmall
                color: Theme.zoltNavy
                elide: Text.ElideRight
            }
            TextLabel {
                width: parent.width
                text: root.description
                font: Theme.bodyMedium
                color: Theme.zoltBlack
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Item {
            width: row.part
            height: row.height

            AssessmentIconStatus {
                objectName: "assessmentDoneBadge"
                anchors.centerIn: parent
                diameter: 25
                visible: root.done
            }
        }
    }
}
