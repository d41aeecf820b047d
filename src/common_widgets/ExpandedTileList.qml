pragma ComponentBehavior: Bound

import QtQuick
import Zolt

// A vertical list of expandable tiles of which at most one is open: opening a tile closes the
// one that was open, and a disabled tile ignores taps. `tile` builds each tile; the list gives
// it its index and its controller, whose accordion is the tile's tap action (a tile in a list
// needs no tap handler of its own). A new item count starts the list afresh, all tiles closed.
//     ExpandedTileList {
//         itemCount: questions.length
//         tile: Component { ExpandedTile { headerEnabled: index === 0 || answered(index - 1) } }
//     }
ListView {
    id: root

    property alias itemCount: tiles.count
    property Component tile

    objectName: "expandedTileList"
    model: tiles.count
    boundsBehavior: Flickable.DragOverBounds

    ExpandedTileListModel {
        id: tiles
    }

    delegate: Item {
        id: slot

        required property int index
        property ExpandedTile built: null

        width: ListView.view.width
        height: built ? built.implicitHeight : 0

        Component.onCompleted: {
            if (!root.tile)
                return
            built = root.tile.createObject(slot, {
                index: slot.index,
                controller: tiles.controller(slot.index),
                width: Qt.binding(() => slot.width)
            }) as ExpandedTile
        }
    }
}
