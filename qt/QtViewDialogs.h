#pragma once
// The view's two parameter dialogs on Qt: 2718 "Einstellungen: Virtuelle
// Kamera" and 2719 (rotation parameters). What they show, how input is read
// and what OK does live in view/ViewDialogs.h; these classes only lay the
// fields out. Each edit field is named "edit<control id>" (edit2714 ...).
#include "view/ViewDialogs.h"

#include <QDialog>

#include <map>

class QLineEdit;
class QGridLayout;

// Common part: numeric fields by control id, OK checks every field.
class CQtParamDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* Field(unsigned controlId) const;

protected:
    explicit CQtParamDialog(QWidget* parent);
    // Adds a row "label [edit] unit" to grid.
    void AddField(QGridLayout* grid, int row, unsigned controlId, const char* label, const char* unit,
                  float value);
    // Hands every field's text to setField; on the first it refuses, tells
    // the user, selects the field and returns false.
    template <class Data> bool ReadFields(Data& data);
    void AddButtons(class QVBoxLayout* layout, const char* ok, const char* cancel);

    std::map<unsigned, QLineEdit*> m_fields;
};

class CQtCameraDialog : public CQtParamDialog {
    Q_OBJECT
public:
    // data: shown at start, replaced by the edited values on OK only.
    CQtCameraDialog(CCameraDialogData& data, QWidget* parent = nullptr);
    void accept() override;

private:
    CCameraDialogData& m_data;
};

class CQtRotateDialog : public CQtParamDialog {
    Q_OBJECT
public:
    CQtRotateDialog(CRotateFlyParam& data, QWidget* parent = nullptr);
    void accept() override;

private:
    CRotateFlyParam& m_data;
};
