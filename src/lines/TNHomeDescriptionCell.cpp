/*
 * Shows the home's price note as HTML in a centred, multi-line label. The constructor renders it
 * once, then subscribes to the configuration-change event of the hotline key. Each event makes
 * renderTel rebuild the note from the current configuration, and the destructor drops the
 * subscription.
 */
#include "lines/TNHomeDescriptionCell.h"

#include <QVBoxLayout>

#include "app/TNAPIConfigGetManager.h"
#include "app/TNEvents.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "util/TNString.h"

TK_REGISTER_CLASS(TNHomeDescriptionCell)

TNHomeDescriptionCell::TNHomeDescriptionCell(QWidget *parent)
    : tk::TableViewCell(parent), m_descLabel(new tk::Label(contentView()))
{
    setSelectionStyle(SelectionStyle::None);
    m_descLabel->setObjectName(QStringLiteral("descLabel"));
    // The HTML's size 3 is this font's size, as an HTML text's default of 12 points on the phone.
    m_descLabel->setFont(tk::Font::system(12));
    m_descLabel->setNumberOfLines(0);
    m_descLabel->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    renderTel();
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(8, kTop, 8, kBottom);
    layout->addWidget(m_descLabel); // the text centred across the row

    // Event name is the config-change prefix followed by the hotline key.
    const QString event = TNEvents::kEventConfigChangedPrefix + QString::fromLatin1(TNAPIConfigGetManager::kHotLineKey);
    fd::NotificationCenter::instance().addObserver(this, event, [this](const fd::Notification &) { renderTel(); });
}

// Unsubscribes so the callback, which captures this, does not run after the cell is gone.
TNHomeDescriptionCell::~TNHomeDescriptionCell() { fd::NotificationCenter::instance().removeObserver(this); }

QString TNHomeDescriptionCell::desc()
{
    QString text;
    text += QStringLiteral("<font size='3' color='#999999'>参考价格基于云驼真实成交数据,服务热线: </font>"
                           "<font size='4' color=red>%1</font>")
                .arg(TNAPIConfigGetManager::instance()->configForHotLine().toHtmlEscaped());
    // The HTML goes through an attributed string and back to HTML; if that conversion gives
    // nothing, the label gets empty text.
    const auto attributed = TNString::html2AttributedString(text);
    return attributed ? attributed->toHtml() : QString();
}

void TNHomeDescriptionCell::renderTel()
{
    m_descLabel->setHtml(desc());
}

#include "moc_TNHomeDescriptionCell.cpp"
