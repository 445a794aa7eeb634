#pragma once
// CRibbonBar: a ribbon made of Qt widgets. A row of category tabs, the first
// of which ("Datei") opens the application menu instead of a page; each other
// category is a page of titled panels holding large buttons (icon over the
// text), small buttons and check boxes (three to a column) and any other
// widget (combo box, slider, colour button). Buttons and check boxes carry a
// QAction, so enabled state and check mark come from wherever the action is
// updated; every element is found again by its command id.
#include "base/WinTypes.h"

#include <QComboBox>
#include <QFrame>
#include <QString>
#include <QWidget>

#include <map>
#include <vector>

class QAction;
class QBoxLayout;
class QHBoxLayout;
class QMenu;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

// A text of the string table (base/StringTable.h) for a widget.
QString Res(unsigned id);

// A check box that shows and triggers its action.
class CRibbonCheckBox;

// A combo box of the ribbon that says when its list closes, chosen from or
// not (the list's highlighted item is only a preview).
class CRibbonComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void hidePopup() override;

signals:
    void popupClosed();
};

class CRibbonPanel : public QFrame {
    Q_OBJECT
public:
    CRibbonPanel(const QString& title, QWidget* parent = nullptr);
    QString Title() const { return m_title; }

    QWidget* AddLargeButton(QAction* action);
    QWidget* AddSmallButton(QAction* action);
    QWidget* AddCheckBox(QAction* action);
    // A widget in the small rows (label and combo box, slider), or a column
    // of its own when large.
    void AddWidget(QWidget* widget, bool large = false);
    // A vertical line between groups of the panel.
    void AddSeparator();
    // The actions of its buttons and check boxes, in order.
    const std::vector<QAction*>& Actions() const { return m_actions; }

private:
    void AddSmall(QWidget* widget);
    QHBoxLayout* m_columns = nullptr;
    QVBoxLayout* m_smallColumn = nullptr;
    int m_smallCount = 0;
    std::vector<QAction*> m_actions;
    QString m_title;
};

class CRibbonCategory : public QWidget {
    Q_OBJECT
public:
    CRibbonCategory(const QString& name, QWidget* parent = nullptr);
    QString Name() const { return m_name; }
    CRibbonPanel* AddPanel(const QString& title);
    // The panel of that title; null when there is none.
    CRibbonPanel* Panel(const QString& title) const;
    const std::vector<CRibbonPanel*>& Panels() const { return m_panels; }

private:
    QHBoxLayout* m_layout = nullptr;
    std::vector<CRibbonPanel*> m_panels;
    QString m_name;
};

class CRibbonBar : public QWidget {
    Q_OBJECT
public:
    explicit CRibbonBar(QWidget* parent = nullptr);

    // The application button's tab and its menu (shown under the tab).
    void SetApplicationMenu(const QString& name, QMenu* menu);
    QMenu* ApplicationMenu() const { return m_appMenu; }
    CRibbonCategory* AddCategory(const QString& name);
    // Categories after the application button, in order.
    const std::vector<CRibbonCategory*>& Categories() const { return m_categories; }
    CRibbonCategory* Category(const QString& name) const;
    // Shows the category page (index among Categories()).
    void ShowCategory(int index);
    int CurrentCategory() const;
    QTabBar* Tabs() const { return m_tabs; }

    // The element that carries the command id (button, check box, combo
    // box, slider, colour button); null when the ribbon has none.
    QWidget* Element(UINT id) const;
    void RegisterElement(UINT id, QWidget* element);
    // Every action of the ribbon: its buttons and check boxes and the items
    // of the application menu, sub-menus included.
    std::vector<QAction*> Actions() const;
    // Tabs drawn as a document's tabs (one of the visual styles).
    void SetDocumentMode(bool on);
    // Only the tabs, as a double click on a tab or Ctrl+F1 makes it; a tab
    // then opens its page until the next command.
    void SetMinimized(bool on);
    bool IsMinimized() const { return m_minimized; }

private:
    void OnTabClicked(int index);
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QMenu* m_appMenu = nullptr;
    std::vector<CRibbonCategory*> m_categories;
    std::map<UINT, QWidget*> m_elements;
    int m_lastPage = 1;
    bool m_minimized = false;
};
