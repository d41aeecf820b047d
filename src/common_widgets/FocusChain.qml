pragma Singleton

import QtQuick

// The keyboard stops inside an item, in the order Tab visits them (tree order): the shown,
// enabled items that Tab reaches. Dialogs use it to take the focus and to keep Tab inside.
QtObject {
    function stops(scope: Item): var {
        const found = []
        const visit = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (!child.visible || !child.enabled)
                    continue
                if (child.activeFocusOnTab)
                    found.push(child)
                visit(child)
            }
        }
        if (scope)
            visit(scope)
        return found
    }
}
