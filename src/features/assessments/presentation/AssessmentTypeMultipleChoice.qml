import QtQuick
import Zolt

// The lines marked for qmllint are delegates reaching this file's ids, which QML allows and
// Qt 6.4's qmllint cannot follow.

// "Multiple Choice": the assessment's video, then one button per answer in two columns; the
// picked one is tinted and bold.
Item {
    id: root

    required property AssessmentConfirmPageModel page

    objectName: "assessmentTypeMultipleChoice"

    AssessmentValueChoiceModel {
        id: choice
        page: root.page
    }

    Column {
        anchors.fill: parent
        spacing: 16

        CachedVideoPlayerWidget {
            width: parent.width
            height: Math.max(0, parent.height - grid.height - parent.spacing)
            exerciseVideoUrl: root.page.videoUrl
        }

        GridView {
            id: grid
            objectName: "multipleChoiceGrid"
            width: parent.width
            // Cells of 80 with 16 between rows, 8 between columns.
            cellWidth: width / 2
            cellHeight: 80 + 16
            height: Math.ceil(count / 2) * cellHeight
            interactive: false
            model: choice.options

            delegate: Item {
                id: cell
                required property int index
                required property string description
                required property bool selected
                width: grid.cellWidth // qmllint disable unqualified
                height: grid.cellHeight // qmllint disable unqualified

                Rectangle {
                    x: cell.index % 2 === 0 ? 0 : 4
                    width: parent.width - 4
                    height: 80
                    radius: Theme.kSmallBorderRadiusCircular
                    color: cell.selected ? Qt.alpha(Theme.assessments, 0.1) : ControlColors.sheet
                    border.color: Qt.alpha(Theme.zoltNavy, 0.15)

                    TapSurface {
                        anchors.fill: parent
                        radius: Theme.kSmallBorderRadiusCircular
                        accessibleName: cell.description
                        Accessible.role: Accessible.RadioButton
                        Accessible.checkable: true
                        Accessible.checked: cell.selected
                        onTapped: choice.choose(cell.index) // qmllint disable unqualified
                    }
                    TextLabel {
                        anchors.fill: parent
                        anchors.margins: 8
                        text: cell.description
                        font.family: Theme.bodyMedium.family
                        font.pixelSize: Theme.bodyMedium.pixelSize
                        font.weight: cell.selected ? Font.Bold : Font.Normal
                        color: cell.selected ? Theme.zoltNavy : Theme.zoltBlack
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
