import QtQuick

// The pages the navigator holds, the top one shown. Pages change at once, without transitions,
// so this needs nothing of a controls style (loading one would cost the first frame).
Item {
    id: stack

    // Bottom first; only the last is visible.
    property var pages: []

    function push(component: Component) {
        const page = component.createObject(stack, { width: stack.width, height: stack.height }) as Item
        if (!page)
            return
        page.anchors.fill = stack
        if (pages.length > 0)
            pages[pages.length - 1].visible = false
        pages.push(page)
    }

    function pop() {
        if (pages.length === 0)
            return
        drop(pages.pop())
        if (pages.length > 0)
            pages[pages.length - 1].visible = true
    }

    function replace(component: Component) {
        if (pages.length > 0)
            drop(pages.pop())
        push(component)
    }

    function clear() {
        while (pages.length > 0)
            drop(pages.pop())
    }

    // The system back, offered first to the page on top: a page with a back of its own (a
    // guided session asks before it leaves) has `function handleBack(): bool`.
    function handleBack(): bool {
        if (pages.length === 0)
            return false
        const top = pages[pages.length - 1]
        return typeof top.handleBack === "function" && top.handleBack()
    }

    // Hidden at once; destroyed once the current turn of the event loop is over.
    function drop(page: Item) {
        page.visible = false
        page.destroy()
    }
}
