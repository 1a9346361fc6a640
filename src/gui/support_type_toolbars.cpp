/*
 * Builds the support-type toolbars and keeps their pressed state. Each series from toolbarSeries
 * that has a catalogue type becomes a checkable action keyed by the type's name. Its icon is a
 * rounded square in a family colour carrying the twoDigits text of the series. A click releases
 * every button and calls choose; pressSupportTypeButton later presses the button of the type on
 * the sheet.
 */
#include "support_type_toolbars.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

#include "catalogue/catalogue_table.h"
#include "catalogue/support_types.h"

namespace korvath {
namespace {

constexpr int kIconSize = 20;

// The families of the catalogue get their own colour so that a row of
// buttons can be read at a glance; the series number names the type.
QColor familyColour(int series) {
  // The checks run in order, so each range starts above the previous one. Series 20 falls to
  // trunnions, 51 is caught by the shoe test, and a series such as 40 reaches steelwork.
  if (series <= 3) return QColor(0, 0, 68);                      // guides, stops, anchors
  if (series <= 19 || series == 51 || series == 52) return QColor(0, 70, 140);  // shoes
  if (series <= 27) return QColor(110, 50, 0);                   // trunnions
  if (series <= 33) return QColor(0, 100, 60);                   // U-bolts and clamps
  if (series >= 54 && series <= 59) return QColor(90, 0, 100);   // vessel attachments
  return QColor(70, 70, 70);                                     // steelwork
}

QIcon supportTypeIcon(int series) {
  QPixmap picture(kIconSize, kIconSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(familyColour(series));
  painter.drawRoundedRect(QRectF(0.5, 0.5, kIconSize - 1, kIconSize - 1), 3, 3);
  QFont font("DejaVu Sans");
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, kIconSize, kIconSize), Qt::AlignCenter, QString::fromStdString(twoDigits(series)));
  return QIcon(picture);
}

const SupportType* typeOfSeries(int series) {
  for (const SupportType& type : supportTypes())
    if (type.series == series) return &type;
  return nullptr;
}

}  // namespace

QToolBar* createSupportTypeToolbar(int toolbar, QWidget* parent, const std::function<void(const QString& key)>& choose) {
  auto* bar = new QToolBar(parent);
  // Any number other than 1 gets the second toolbar's name and title.
  bar->setObjectName(toolbar == 1 ? "Toolbar1" : "Toolbar2");
  bar->setWindowTitle(toolbar == 1 ? "Supports" : "Steelwork");
  bar->setIconSize(QSize(kIconSize, kIconSize));
  bar->setMovable(false);
  for (int series : toolbarSeries(toolbar)) {
    const SupportType* type = typeOfSeries(series);
    if (!type) continue;
    const QString key = QString::fromUtf8(type->name.data(), static_cast<int>(type->name.size()));
    QAction* action = bar->addAction(supportTypeIcon(series), key);
    action->setObjectName(key);
    action->setData(key);
    action->setToolTip(key);
    action->setCheckable(true);
    QObject::connect(action, &QAction::triggered, bar, [bar, choose, key] {
      // The pressed state follows the sheet, not the click.
      pressSupportTypeButton(*bar, QString());
      choose(key);
    });
  }
  return bar;
}

void pressSupportTypeButton(QToolBar& toolbar, const QString& key) {
  for (QAction* action : toolbar.actions()) {
    // An empty key presses none; actions that are not checkable are left alone.
    if (action->isCheckable()) action->setChecked(!key.isEmpty() && action->data().toString() == key);
  }
}

}  // namespace korvath
