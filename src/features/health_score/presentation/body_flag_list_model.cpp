/*
 * Serves the flags to a view as a flat list. setFlags swaps in a whole new list and resets the
 * model, after which the view reads it again through rowCount and data. Colours are worked out on
 * each read from the flag's status and the row's position, so nothing but the flags is stored.
 */
#include "features/health_score/presentation/body_flag_list_model.h"

#include <QColor>

namespace zolt {

void BodyFlagListModel::setFlags(std::vector<UserBodyFlag> flags) {
  // An equal list causes no reset, which would make views rebuild their rows for nothing.
  if (flags == flags_) return;
  beginResetModel();
  flags_ = std::move(flags);
  endResetModel();
}

int BodyFlagListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is itself a row, and rows of a flat list have no children.
  return parent.isValid() ? 0 : static_cast<int>(flags_.size());
}

QColor BodyFlagListModel::backgroundOf(int row) { return row % 2 == 0 ? QColor(0xF5, 0xF1, 0xEB) : QColor(Qt::white); }

QColor BodyFlagListModel::statusColorOf(BodyFlagStatus status) {
  switch (status) {
    case BodyFlagStatus::red: return QColor(0xf0, 0x54, 0x49);
    case BodyFlagStatus::green: return QColor(0x38, 0xbf, 0xa7);
    case BodyFlagStatus::yellow: return QColor(0xf1, 0xe6, 0x43);
    // Leaves the switch for the black below; without a default case, a compiler can warn about a
    // status added later.
    case BodyFlagStatus::unknown: break;
  }
  return QColor(0, 0, 0);
}

QVariant BodyFlagListModel::data(const QModelIndex& index, int role) const {
  // The row must be checked before the cast, which would turn a negative row into a huge position.
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const UserBodyFlag& flag = flags_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case LabelRole: return QString::fromStdString(flag.label);
    case StatusColorRole: return statusColorOf(flag.statusKind());
    case BackgroundRole: return backgroundOf(index.row());
    default: return {};
  }
}

QHash<int, QByteArray> BodyFlagListModel::roleNames() const {
  return {{LabelRole, "label"}, {StatusColorRole, "statusColor"}, {BackgroundRole, "background"}};
}

}  // namespace zolt
