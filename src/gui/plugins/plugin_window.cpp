/*
 * Builds the frame around one visual plug-in and ties the component's lifetime to it through Qt
 * parenting. Host records the component and its widget in guarded pointers, so the later casts and
 * the focus step see null once either object is deleted elsewhere. Viewer and Events cast the
 * stored component on each call, and so give null before Host and for a component without that
 * interface.
 */
#include "plugins/plugin_window.h"

#include <quodex/plugin_interfaces.h>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "plugins/plugin_layout.h"

namespace quodex::gui {

Tdoleplugin::Tdoleplugin(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), area_(new QWidget(this)), buttons_(new QWidget(this)) {
    setObjectName("doleplugin");
    setWindowTitle("OLE Plugin");
    resize(kPluginWindowWidth, kPluginWindowHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area_, 1);
    auto* areaLayout = new QVBoxLayout(area_);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttonLayout = new QHBoxLayout(buttons_);
    buttonLayout->addStretch();
    auto* close = new QPushButton("Close", buttons_);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttonLayout->addWidget(close);
    layout->addWidget(buttons_);
    buttons_->hide();
}

void Tdoleplugin::Host(QObject* component, QWidget* widget) {
    component_ = component;
    widget_ = widget;
    // A component that is not its own widget goes with the window too.
    if (component && !component->parent() && component != widget)
        component->setParent(this);
    // A component without a widget is still recorded above; the area just gets nothing new.
    if (!widget)
        return;
    if (widget->parentWidget() != area_)
        widget->setParent(area_);
    area_->layout()->addWidget(widget);
    widget->show();
}

IQXViewer* Tdoleplugin::Viewer() const {
    return qobject_cast<IQXViewer*>(component_.data());
}

IQXEvents* Tdoleplugin::Events() const {
    return qobject_cast<IQXEvents*>(component_.data());
}

void Tdoleplugin::SetEditorObject(QObject* editor) {
    editor->setParent(this);
    editor_ = editor;
}

void Tdoleplugin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Passes the focus on at each showing, so typing reaches the component rather than its frame.
    if (widget_)
        widget_->setFocus();
}

}  // namespace quodex::gui
