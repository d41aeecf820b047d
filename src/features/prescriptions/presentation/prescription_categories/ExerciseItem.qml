import QtQuick
import Zolt

// A prescribed exercise: its picture on a rounded card, its name below. Both answer taps.
Column {
    id: root
    required property ExerciseItemModel card
    // The body segment it is listed under: one exercise can be prescribed for several, and a
    // screen reader tells the cards apart by it.
    property string segment

    signal tapped()

    objectName: "exerciseItem"
    width: 150
    spacing: 12

    RoundedContainer {
        width: 150
        height: 150
        tappable: true
        accessibleName: root.segment !== "" ? qsTr("%1, %2").arg(root.card.name).arg(root.segment) : root.card.name
        onTapped: root.tapped()

        CachedImage {
            anchors.fill: parent
            url: root.card.image
            radius: Theme.kMediumBorderRadiusCircular
        }
    }
    TextLabel {
        width: parent.width
        text: root.card.name
        font: Theme.bodyMedium
        color: Theme.zoltNavy
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap

        // The name opens the exercise as the card does.
        TapHandler {
            onTapped: root.tapped()
        }
    }
}
