import QtQuick
import Zolt

// Which page each route of the table shows. A route without a page yet, and any unknown
// location, shows the not-found page.
QtObject {
    readonly property Component notFound: Component { NotFoundPage {} }
    readonly property Component emptyKeys: Component { ErrorEmptyKeys {} }

    function componentFor(routeName: string): Component {
        switch (routeName) {
        case "empty-keys": return emptyKeys
        }
        return notFound
    }
}
