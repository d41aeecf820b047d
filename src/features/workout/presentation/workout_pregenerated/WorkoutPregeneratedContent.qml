pragma ComponentBehavior: Bound

import QtQuick
import Zolt

// The pre-made workouts: all of them in a grid when the host gave no categories; otherwise the
// recommended ones, then one row per category; a message when there is none at all.
StackScaffold {
    // Not "content": a delegate's own members shadow the ids of this file, and the cards have a
    // "content" property of their own.
    id: sessionsPage

    required property WorkoutPregeneratedPageModel pageModel

    objectName: "workoutPregeneratedContent"
    color: Qt.alpha(Theme.sessionBuilder, 0.1)
    showFooter: false

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 32
        clip: true

        Column {
            id: column
            width: parent.width
            spacing: 24

            TextLabel {
                heading: true
                width: parent.width
                text: qsTr("Your Sessions")
                font: Theme.headlineLarge
                color: Theme.sessionBuilder
                horizontalAlignment: Text.AlignHCenter
            }

            Item {
                width: parent.width
                visible: sessionsPage.pageModel.layout === WorkoutPregeneratedPageModel.Empty
                height: 150 + message.height
                TextLabel {
                    id: message
                    y: 126
                    width: parent.width
                    text: qsTr("You don’t have any sessions yet!")
                    font: Theme.titleMedium
                    color: Theme.zoltNavy
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
            }

            Item {
                width: parent.width
                visible: sessionsPage.pageModel.layout === WorkoutPregeneratedPageModel.Grid
                height: tiles.height
                Grid {
                    id: tiles
                    anchors.horizontalCenter: parent.horizontalCenter
                    columns: 2
                    rowSpacing: 24
                    columnSpacing: 8

                    Repeater {
                        model: sessionsPage.pageModel.workouts
                        WorkoutItem {
                            required property int index
                            required name
                            required imageUrl
                            onTapped: sessionsPage.pageModel.workouts.open(index)
                        }
                    }
                }
            }

            Column {
                width: parent.width
                visible: sessionsPage.pageModel.layout === WorkoutPregeneratedPageModel.Categories
                spacing: 8

                TextLabel {
                    heading: true
                    x: 16
                    text: qsTr("recommended for you")
                    font.family: Theme.labelSmall.family
                    font.pixelSize: Theme.labelSmall.pixelSize
                    font.weight: Theme.labelSmall.weight
                    font.capitalization: Font.AllUppercase
                    color: Theme.zoltNavy
                }

                Repeater {
                    model: sessionsPage.pageModel.recommended
                    WorkoutRecommendedItem {
                        required property int index
                        required name
                        required imageUrl
                        required duration
                        required description
                        x: 16
                        width: parent.width - 32
                        onTapped: sessionsPage.pageModel.recommended.open(index)
                    }
                }

                Item {
                    width: 1
                    height: 16
                }

                Repeater {
                    model: sessionsPage.pageModel.categories
                    Column {
                        id: category
                        required property string name
                        required property MiniWorkoutListModel workouts
                        width: parent.width
                        spacing: 8
                        bottomPadding: 24

                        TextLabel {
                            heading: true
                            x: 16
                            text: category.name
                            font.family: Theme.labelSmall.family
                            font.pixelSize: Theme.labelSmall.pixelSize
                            font.weight: Theme.labelSmall.weight
                            font.capitalization: Font.AllUppercase
                            color: Theme.zoltNavy
                        }

                        ListView {
                            width: parent.width
                            height: 210
                            orientation: ListView.Horizontal
                            spacing: 8
                            leftMargin: 16
                            rightMargin: 16
                            clip: true
                            model: category.workouts
                            delegate: WorkoutItem {
                                required property int index
                                required name
                                required imageUrl
                                listedUnder: category.name
                                onTapped: category.workouts.open(index)
                            }
                        }
                    }
                }
            }
        }
    }
}
