import QtQuick
import Zolt

// Which page each route shows, as the route table names it. A page's component is made when the
// page is first shown, so the first frame loads only the page it needs; the page most likely to
// follow loads in the background meanwhile.
QtObject {
    property var made: ({})

    // The module shows the empty-keys page until the host's configuration arrives; most hosts
    // then start on the directory.
    readonly property var likelyNext: ({ "empty-keys": "directory" })

    function componentFor(routeName: string): Component {
        const url = Navigator.pageUrl(routeName)
        let component = made[url]
        // Still loading in the background: a component asked for at once waits for that load to
        // finish rather than starting another.
        if (!component || component.status === Component.Loading) {
            component = Qt.createComponent(url, Component.PreferSynchronous)
            made[url] = component
        }
        const next = likelyNext[routeName]
        if (next)
            prepare(next)
        return component
    }

    // Starts loading a page without waiting for it.
    function prepare(routeName: string) {
        const url = Navigator.pageUrl(routeName)
        if (!made[url])
            made[url] = Qt.createComponent(url, Component.Asynchronous)
    }
}
