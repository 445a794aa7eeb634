/*
 * Builds two modal parameter forms from rows of text fields and carries the edited numbers back to
 * the caller's data. The constructors fill the fields through AddField, which also records each
 * one under its control id in a map shared by reading and error handling. OK runs the dialog's own
 * accept(), which parses all fields into a copy and writes that copy to the caller's object only
 * once nothing was refused. A refusal leaves the dialog open with the caller's data unchanged.
 */
#include "qt/QtViewDialogs.h"

#include "base/MessageBox.h"
#include "qt/QtText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Shown with six significant digits and a decimal point, as the dialogs of
// the Windows program showed their floats.
QString Number(float value) {
    // The 'g' format drops trailing zeros and hides float noise: 0.1f is 0.100000001... as a
    // double and shows as 0.1. From a million up it switches to exponents, so 1000000 shows as
    // 1e+06.
    return QString::number(static_cast<double>(value), 'g', 6);
}

// Returns a box without a parent; the caller's layout adopts it. grid is redirected to the new
// box's layout, so rows added afterwards land there and count from 0 again.
QGroupBox* Group(const char* title, QGridLayout*& grid) {
    auto* box = new QGroupBox(Utf8(title));
    grid = new QGridLayout(box);
    return box;
}
} // namespace

CQtParamDialog::CQtParamDialog(QWidget* parent) : QDialog(parent) {}

// Returns null for an id that has no row in this dialog, so callers must check.
QLineEdit* CQtParamDialog::Field(unsigned controlId) const {
    const auto it = m_fields.find(controlId);
    return it == m_fields.end() ? nullptr : it->second;
}

void CQtParamDialog::AddField(QGridLayout* grid, int row, unsigned controlId, const char* label,
                              const char* unit, float value) {
    auto* edit = new QLineEdit(Number(value));
    edit->setObjectName(QStringLiteral("edit%1").arg(controlId));
    auto* caption = new QLabel(Utf8(label));
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(Utf8(unit)), row, 2);
    // The map only refers to the edit; the widget tree owns it. Ids must be unique within a
    // dialog, since a second row with the same id would replace the first here and the first would
    // no longer be read.
    m_fields[controlId] = edit;
}

// Fields are visited in ascending control id, not in layout order, and reading stops at the first
// refusal. Fields before it are already stored in data by then, so callers pass a copy.
template <class Data> bool CQtParamDialog::ReadFields(Data& data) {
    for (const auto& [id, edit] : m_fields) {
        if (!data.SetField(id, QStringTo1252(edit->text().trimmed()))) {
            ShowMessageBox(QStringTo1252(QStringLiteral("Bitte geben Sie eine Zahl ein.")),
                           MB_OK | MB_ICONWARNING);
            edit->setFocus();
            edit->selectAll();
            return false;
        }
    }
    return true;
}

void CQtParamDialog::AddButtons(QVBoxLayout* layout, const char* ok, const char* cancel) {
    auto* buttons = new QDialogButtonBox;
    auto* okButton = buttons->addButton(Utf8(ok), QDialogButtonBox::AcceptRole);
    buttons->addButton(Utf8(cancel), QDialogButtonBox::RejectRole);
    okButton->setDefault(true);
    // accept is virtual, so this connection reaches the derived dialog's override. reject is not
    // overridden: Cancel closes without reading a field.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// data is kept by reference and written on OK, so it must outlive the dialog.
CQtCameraDialog::CQtCameraDialog(CCameraDialogData& data, QWidget* parent)
    : CQtParamDialog(parent), m_data(data) {
    using D = CCameraDialogData;
    setWindowTitle(Utf8(D::Title()));
    auto* layout = new QVBoxLayout(this);

    QGridLayout* grid = nullptr;
    layout->addWidget(Group(D::GroupVisible(), grid));
    AddField(grid, 0, D::kIdFov, D::LabelFov(), D::UnitFov(), data.FieldOfView);
    AddField(grid, 1, D::kIdNear, D::LabelNear(), D::UnitM(), data.NearClip);
    AddField(grid, 2, D::kIdFar, D::LabelFar(), D::UnitM(), data.FarClip);

    layout->addWidget(Group(D::GroupPosition(), grid));
    AddField(grid, 0, D::kIdPosX, D::LabelX(), D::UnitM(), data.PosX);
    AddField(grid, 1, D::kIdPosY, D::LabelY(), D::UnitM(), data.PosY);
    AddField(grid, 2, D::kIdPosZ, D::LabelZ(), D::UnitM(), data.PosZ);

    layout->addWidget(Group(D::GroupStep(), grid));
    AddField(grid, 0, D::kIdStepX, D::LabelX(), D::UnitM(), data.StepX);
    AddField(grid, 1, D::kIdStepY, D::LabelY(), D::UnitM(), data.StepY);
    AddField(grid, 2, D::kIdStepZ, D::LabelZ(), D::UnitM(), data.StepZ);

    auto* note = new QLabel(Utf8(D::Note()));
    note->setWordWrap(true);
    layout->addWidget(note);
    AddButtons(layout, D::ButtonOk(), D::ButtonCancel());
}

void CQtCameraDialog::accept() {
    CCameraDialogData edited = m_data;
    if (!ReadFields(edited)) {
        return;
    }
    // Receives the control id of the field at fault, which Field() then turns into the widget to
    // select.
    unsigned bad = 0;
    if (const char* refusal = edited.Refusal(bad)) {
        // Values that would leave the picture blank: the user is told, the
        // dialog stays open with the field to correct selected.
        ShowMessageBox(QStringTo1252(Utf8(refusal)), MB_OK | MB_ICONWARNING);
        if (QLineEdit* edit = Field(bad)) {
            edit->setFocus();
            edit->selectAll();
        }
        return;
    }
    m_data = edited;
    QDialog::accept();
}

CQtRotateDialog::CQtRotateDialog(CRotateFlyParam& data, QWidget* parent)
    : CQtParamDialog(parent), m_data(data) {
    using D = CRotateFlyParam;
    setWindowTitle(Utf8(D::Title()));
    auto* layout = new QVBoxLayout(this);

    QGridLayout* grid = nullptr;
    layout->addWidget(Group(D::GroupAngles(), grid));
    AddField(grid, 0, D::kIdPitch, D::LabelPitch(), D::UnitDeg(), data.Pitch);
    AddField(grid, 1, D::kIdYaw, D::LabelYaw(), D::UnitDeg(), data.Yaw);
    AddField(grid, 2, D::kIdRoll, D::LabelRoll(), D::UnitDeg(), data.Roll);

    layout->addWidget(Group(D::GroupSteps(), grid));
    AddField(grid, 0, D::kIdPitchStep, D::LabelPitch(), D::UnitDeg(), data.PitchStep);
    AddField(grid, 1, D::kIdYawStep, D::LabelYaw(), D::UnitDeg(), data.YawStep);
    AddField(grid, 2, D::kIdRollStep, D::LabelRoll(), D::UnitDeg(), data.RollStep);

    AddButtons(layout, D::ButtonOk(), D::ButtonCancel());
}

void CQtRotateDialog::accept() {
    CRotateFlyParam edited = m_data;
    if (ReadFields(edited)) {
        // Set on the copy, so the caller sees the flag only together with the new values.
        edited.Accepted = true;
        m_data = edited;
        QDialog::accept();
    }
}
