import QtQuick
import Zolt

// Which page each route shows, as the route table names it. A page's component is made when the
// page is first shown, so the first frame loads only the page it needs; a page prepared ahead
// loads in the background meanwhile.
QtObject {
    property var made: ({})

    function componentFor(routeName: string): Component {
        const url = Navigator.pageUrl(routeName)
        let component = made[url]
        // Still loading in the background: a component asked for at once waits for that load to
        // finish rather than starting another.
        if (!component || component.status === Component.Loading) {
            component = Qt.createComponent(url, Component.PreferSynchronous)
            made[url] = component
        }
        return component
    }

    // Starts loading a page that is likely to be shown soon, without waiting for it.
    function prepare(routeName: string) {
        const url = Navigator.pageUrl(routeName)
        if (!made[url])
            made[url] = Qt.createComponent(url, Component.Asynchronous)
    }
}
