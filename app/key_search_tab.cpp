// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_search_tab.h"

#include "analysis/identify.h"
#include "cipher_fields.h"
#include "colours.h"
#include "desktop.h"
#include "fonts.h"
#include "identification_list.h"
#include "russian_numbers.h"
#include "search_messages.h"
#include "text_field.h"
#include "widgets.h"
#include "window_catalogue.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <stop_token>

namespace {

constexpr std::size_t keys_listed = 10;
// Caesar's keys that differ only outside the text's main alphabet make one row:
// enough keys for ten rows when each main shift comes with every Latin one.
constexpr std::size_t caesar_keys_asked = keys_listed * 26;
constexpr int progress_steps = 1000;
constexpr int progress_interval_ms = 50;
constexpr int best_so_far_interval_ms = 200;
constexpr int pause_ms = 300;  // after the last edit of the message
constexpr int column_gap = 16; // pixels after the narrow columns
constexpr int preview_lines = 4;
// The start of the message that tells its cipher: identify needs no more, and
// stays quick however long the message is.
constexpr std::size_t identified_length = 10'000;

// One core stays with the windows, so they keep answering on a busy machine.
unsigned search_threads() {
    return static_cast<unsigned>(std::max(1, QThread::idealThreadCount() - 1));
}

QString likeness_tooltip() {
    return QStringLiteral("Насколько расшифровка ключом похожа на связный текст на русском или "
                          "английском языке: около 100 % — как обычный текст, около 0 % — как "
                          "случайные буквы.");
}

QString no_key_text(ciphers::CipherId cipher) {
    return QStringLiteral("У %1 нет ключа: каждая буква заменяется зеркальной по алфавиту, "
                          "подбирать нечего. Чтобы прочесть шифровку, нажмите «Расшифровать» в "
                          "окне шифра.")
        .arg(of_whom(cipher));
}

// The time limits offered, the one chosen last preselected.
void set_up_time_limits(QComboBox *time_limit) {
    time_limit->setAccessibleName(QStringLiteral("Время поиска"));
    time_limit->setToolTip(QStringLiteral("Время поиска: сколько искать ключ, прежде чем "
                                          "сдаться. На трудном тексте поможет искать дольше."));
    time_limit->setFont(verdana(13));
    for (int seconds : KeySearchTab::time_limits)
        time_limit->addItem(QStringLiteral("до ") + duration_text(seconds), seconds);
    const int chosen = time_limit->findData(
        program_settings().value(QString::fromLatin1(KeySearchTab::time_limit_setting)).toInt());
    time_limit->setCurrentIndex(std::max(chosen, 0));
    set_colours(time_limit, {QColor(x11("grey11")), QColor(x11("yellow"))});
    dim_when_disabled(time_limit);
}

// The list of keys: the chosen one on yellow, all drawn dimmer when disabled
// (they are another text's keys); the shifts for Caesar alone.
void set_up_keys(QTreeWidget *keys, bool caesar) {
    keys->setAccessibleName(QStringLiteral("Найденные ключи"));
    keys->setFont(verdana(13));
    set_colours(keys, {QColor(x11("black")), QColor(x11("azure"))});
    QPalette list = keys->palette();
    list.setColor(QPalette::Highlight, QColor(x11("yellow")));
    list.setColor(QPalette::HighlightedText, QColor(x11("black")));
    list.setColor(QPalette::Disabled, QPalette::Highlight, QColor(x11("grey")));
    keys->setPalette(list);
    dim_when_disabled(keys);
    keys->setRootIsDecorated(false);
    keys->setHeaderLabels({QStringLiteral("Ключ"), QStringLiteral("Похоже на язык"),
                           QStringLiteral("Сдвиги"), QStringLiteral("Начало расшифровки")});
    keys->headerItem()->setToolTip(KeySearchTab::likeness_column, likeness_tooltip());
    keys->headerItem()->setToolTip(KeySearchTab::shifts_column,
                                   QStringLiteral("На сколько ключ сдвигает каждый алфавит "
                                                  "текста: русские буквы, латинские и цифры."));
    keys->setColumnHidden(KeySearchTab::shifts_column, !caesar);
    keys->header()->setFont(verdana(12));
    set_colours(keys->header(), {QColor(x11("grey11")), QColor(x11("yellow"))});
}

void set_up_preview(TextField *preview) {
    preview->setReadOnly(true);
    QPalette palette = preview->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(x11("grey")));
    preview->setPalette(palette);
    preview->setPlaceholderText(
        QStringLiteral("Здесь появится расшифровка ключом, выбранным в списке."));
    preview->setMaximumHeight(size_in_characters(preview, 1, preview_lines).height());
}

void set_up_progress(QProgressBar *progress) {
    progress->setAccessibleName(QStringLiteral("Ход поиска"));
    progress->setRange(0, progress_steps);
    progress->setValue(0);
    progress->setFont(verdana(12));
    QPalette bar = progress->palette();
    bar.setColor(QPalette::Highlight, QColor(x11("yellow")));
    bar.setColor(QPalette::Base, QColor(x11("black")));
    bar.setColor(QPalette::Text, QColor(x11("azure")));
    bar.setColor(QPalette::HighlightedText, QColor(x11("black")));
    progress->setPalette(bar);
}

} // namespace

// Everything the search thread touches: the tab reads the report and the
// rows only after the thread has ended, the progress and the best keys so far
// at any time.
struct KeySearchTab::Run {
    KeySearchFunction search_function;
    ciphers::CipherId cipher;
    std::u32string cipher_text;
    double time_limit_seconds;
    KeyRows key_rows;
    std::stop_source stop;
    std::atomic<double> share_done{0};
    analysis::CrackReport report;
    std::vector<KeyRow> rows;

    std::mutex best_mutex;
    std::vector<KeyRow> best_so_far; // guarded by best_mutex
    std::size_t best_version = 0;    // guarded by best_mutex: bumped at each change

    Run(KeySearchFunction function, ciphers::CipherId id, std::u32string text, double seconds)
        : search_function(std::move(function)), cipher(id), cipher_text(std::move(text)),
          time_limit_seconds(seconds), key_rows(id, cipher_text) {}

    void search() {
        analysis::CrackOptions options;
        options.top = cipher == ciphers::CipherId::caesar ? caesar_keys_asked : keys_listed;
        options.time_limit_seconds = time_limit_seconds;
        options.threads = search_threads();
        options.stop = stop.get_token();
        options.progress = [this](double share) { share_done.store(share); };
        options.best_so_far = [this](const std::vector<analysis::KeyCandidate> &keys) {
            std::vector<KeyRow> best = key_rows.rows(keys, keys_listed);
            const std::lock_guard lock(best_mutex);
            best_so_far = std::move(best);
            ++best_version;
        };
        try {
            report = search_function(cipher, cipher_text, options);
        } catch (const std::exception &) { // out of memory, most likely
            report = {
                {}, analysis::CrackFailure{.reason = analysis::CrackReason::out_of_resources}, {}};
        }
        rows = key_rows.rows(report.keys, keys_listed);
        if (report.failure && report.failure->best)
            rows.push_back(key_rows.unreliable(*report.failure->best));
    }
};

KeySearchTab::KeySearchTab(CipherFields &fields, KeySearchFunction search)
    : fields_(fields), search_(std::move(search)), time_limit_(new QComboBox(this)),
      keys_(new QTreeWidget(this)),
      preview_(make_field(this, "", QStringLiteral("Расшифровка выбранным ключом"), 13,
                          QColor(x11("azure")), QTextOption::WrapAtWordBoundaryOrAnywhere)),
      progress_(new QProgressBar(this)),
      status_(make_label(this, "", {}, Qt::AlignLeft | Qt::AlignVCenter)),
      find_(make_button(this, "", QStringLiteral("Найти ключ"), QStringLiteral("Найти ключ"))),
      cancel_(make_button(this, "", QStringLiteral("Отмена"), QStringLiteral("Отмена"))),
      apply_(make_button(this, "", QStringLiteral("Применить"), QStringLiteral("Применить"))),
      hint_(make_label(this, "", {}, Qt::AlignLeft | Qt::AlignVCenter)),
      identification_(new IdentificationList(this)),
      open_(make_button(this, "", QStringLiteral("Открыть в окне этого шифра"),
                        QStringLiteral("Открыть в окне этого шифра"))),
      progress_timer_(new QTimer(this)), best_so_far_timer_(new QTimer(this)),
      message_settled_(new QTimer(this)) {
    set_background(this, QColor(x11("cyan2")));
    set_up_time_limits(time_limit_);
    set_up_keys(keys_, fields_.cipher() == ciphers::CipherId::caesar);
    keys_->installEventFilter(this);
    set_up_preview(preview_);
    set_up_progress(progress_);
    status_->setFont(verdana(12));
    status_->setWordWrap(true);
    status_->setMargin(button_padding);
    status_->setMinimumHeight(size_in_characters(status_, 1, 2).height());
    status_->setText(QStringLiteral("Ключ ищется по тексту из поля сообщения: вставьте туда "
                                    "шифровку и нажмите «Найти ключ»."));
    hint_->setFont(verdana(13));
    hint_->setMargin(button_padding);
    set_colours(hint_, {QColor(x11("black")), QColor(x11("yellow"))});
    open_->setFont(verdana(13));
    open_->setMinimumWidth(open_->fontMetrics().horizontalAdvance(open_->text()) +
                           4 * button_padding);
    open_->setToolTip(QStringLiteral("Открыть окно этого шифра с тем же сообщением и начать "
                                     "подбор ключа там"));
    hint_->hide();
    open_->hide();
    for (QPushButton *button : {find_, cancel_, apply_}) {
        button->setMinimumSize(size_in_characters(button, 13, 1) + QSize(0, 2 * button_padding));
        dim_when_disabled(button);
    }
    time_limit_->setMinimumHeight(find_->minimumHeight());

    QBoxLayout *layout = lay_out();
    connect_controls();
    set_searching(false);
    if (!has_key()) {
        status_->setText(no_key_text(fields_.cipher()));
        for (QWidget *widget :
             std::initializer_list<QWidget *>{find_, time_limit_, cancel_, progress_})
            widget->setEnabled(false);
        keys_->hide();
        preview_->hide();
        layout->insertStretch(layout->indexOf(keys_), 1);
    }
    show_hint(fields_.message_text());
}

// Rows in a box, so that the status takes the lines its text needs.
QBoxLayout *KeySearchTab::lay_out() {
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(find_);
    buttons->addWidget(time_limit_);
    buttons->addWidget(cancel_);
    buttons->addWidget(progress_, 1);
    auto *hint_row = new QHBoxLayout;
    hint_row->addWidget(hint_, 1);
    hint_row->addWidget(open_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    layout->addLayout(hint_row);
    layout->addWidget(identification_);
    layout->addWidget(keys_, 1);
    layout->addWidget(preview_);
    layout->addWidget(apply_, 0, Qt::AlignHCenter);
    return layout;
}

void KeySearchTab::connect_controls() {
    progress_timer_->setInterval(progress_interval_ms);
    connect(progress_timer_, &QTimer::timeout, this, &KeySearchTab::show_progress);
    best_so_far_timer_->setInterval(best_so_far_interval_ms);
    connect(best_so_far_timer_, &QTimer::timeout, this, &KeySearchTab::show_best_so_far);
    message_settled_->setSingleShot(true);
    message_settled_->setInterval(pause_ms);
    connect(message_settled_, &QTimer::timeout, this, &KeySearchTab::message_settled);
    connect(&fields_, &CipherFields::message_changed, this, &KeySearchTab::message_changed);
    connect(time_limit_, &QComboBox::currentIndexChanged, this, [this] {
        program_settings().setValue(QString::fromLatin1(time_limit_setting),
                                    time_limit_->currentData().toInt());
    });
    connect(find_, &QPushButton::clicked, this, &KeySearchTab::start);
    connect(cancel_, &QPushButton::clicked, this, &KeySearchTab::cancel);
    connect(apply_, &QPushButton::clicked, this, &KeySearchTab::apply);
    connect(open_, &QPushButton::clicked, this, [this] {
        if (!hinted_)
            return;
        QString message = QString::fromStdU32String(fields_.message_text());
        if (message.endsWith(u'\n'))
            message.chop(1); // the field's own line break
        emit open_in_cipher_window(*hinted_, message);
    });
    connect(keys_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        keys_->setCurrentItem(item);
        apply();
    });
    connect(keys_, &QTreeWidget::currentItemChanged, this, [this] {
        user_chose_ = !showing_rows_;
        show_preview();
        update_apply();
    });
}

KeySearchTab::~KeySearchTab() {
    stop();
}

bool KeySearchTab::searching() const {
    return thread_ != nullptr;
}

bool KeySearchTab::has_key() const {
    return ciphers::cipher(fields_.cipher()).key != ciphers::KeyKind::none;
}

void KeySearchTab::start() {
    if (searching() || !has_key())
        return;
    std::u32string text = fields_.message_text();
    clear_keys();
    if (text.find_first_not_of(U" \t\n") == std::u32string::npos) {
        status_->setText(QStringLiteral("Поле сообщения пусто: вставьте туда шифровку."));
        return;
    }
    run_ = std::make_shared<Run>(search_, fields_.cipher(), std::move(text),
                                 time_limit_->currentData().toDouble());
    // The thread holds its own share of the run, so that nothing it touches
    // can go before it ends.
    thread_ = QThread::create([run = run_] { run->search(); });
    // A finished signal still queued when stop() has already ended the run
    // must not end the next one.
    connect(thread_, &QThread::finished, this, [this, run = std::weak_ptr<Run>(run_)] {
        if (run.lock() == run_)
            ended();
    });
    status_->setText(QStringLiteral("Идёт поиск ключа… В списке — лучшие ключи, встреченные "
                                    "до сих пор."));
    progress_->setValue(0);
    set_searching(true);
    thread_->start();
}

void KeySearchTab::cancel() {
    if (!searching())
        return;
    run_->stop.request_stop();
    status_->setText(QStringLiteral("Поиск останавливается…"));
    cancel_->setEnabled(false);
}

void KeySearchTab::stop() {
    if (!searching())
        return;
    run_->stop.request_stop();
    thread_->wait();
    ended();
}

void KeySearchTab::ended() {
    if (!thread_)
        return;      // stop() has ended this run already
    thread_->wait(); // finished is emitted just before the thread's very end
    delete thread_;
    thread_ = nullptr;
    set_searching(false);
    show_outcome();
    emit search_ended();
}

void KeySearchTab::show_progress() {
    progress_->setValue(static_cast<int>(run_->share_done.load() * progress_steps));
}

void KeySearchTab::show_best_so_far() {
    std::vector<KeyRow> rows;
    {
        const std::lock_guard lock(run_->best_mutex);
        if (run_->best_version == shown_version_)
            return;
        shown_version_ = run_->best_version;
        rows = run_->best_so_far;
    }
    show_rows(rows);
}

void KeySearchTab::show_outcome() {
    const analysis::CrackReport &report = run_->report;
    show_rows(run_->rows);
    QStringList lines;
    if (report.failure)
        lines << failure_text(run_->cipher, *report.failure, run_->time_limit_seconds);
    else if (run_->stop.stop_requested())
        lines << QStringLiteral("Поиск остановлен.");
    else
        lines << QStringLiteral("Лучшие ключи — первыми. Выбранный ключ расшифровывает текст "
                                "ниже; «Применить» или двойной щелчок переносит его в окно "
                                "шифра.");
    if (report.failure && report.failure->best)
        lines << best_key_text(*report.failure);
    lines << note_texts(run_->cipher, report.notes);
    status_->setText(lines.join(u' '));
    progress_->setValue(run_->stop.stop_requested() ? progress_->value() : progress_steps);
    if (stale_)
        message_settled();
}

void KeySearchTab::show_rows(const std::vector<KeyRow> &rows) {
    keys_->setEnabled(true);
    // The key the user chose stays chosen as the list changes; else the best.
    const QTreeWidgetItem *current = keys_->currentItem();
    const QString chosen = current && user_chose_ ? current->text(key_column) : QString();
    const QScopedValueRollback showing(showing_rows_, true);
    keys_->clear();
    QTreeWidgetItem *to_choose = nullptr;
    for (const KeyRow &row : rows) {
        QString likeness = percent_text(row.likeness_percent);
        if (row.unreliable)
            likeness += QStringLiteral(" — ненадёжный");
        auto *item = new QTreeWidgetItem(
            keys_, {QString::fromStdU32String(row.key), likeness, row.shifts, row.start});
        item->setTextAlignment(likeness_column, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(likeness_column, likeness_tooltip());
        item->setToolTip(start_column, row.start); // the part the column cuts off
        if (item->text(key_column) == chosen)
            to_choose = item;
    }
    for (int column : {key_column, likeness_column, shifts_column}) {
        keys_->resizeColumnToContents(column);
        keys_->setColumnWidth(column, keys_->columnWidth(column) + column_gap);
    }
    if (!to_choose && keys_->topLevelItemCount() > 0)
        to_choose = keys_->topLevelItem(0);
    keys_->setCurrentItem(to_choose);
    user_chose_ = !chosen.isEmpty() && to_choose && to_choose->text(key_column) == chosen;
    show_preview();
    update_apply();
}

// A long decryption is laid out once, not again at each refresh of the list.
void KeySearchTab::show_preview() {
    const QTreeWidgetItem *item = keys_->currentItem();
    if (!item || !run_) {
        preview_->clear();
        previewed_ = {};
        return;
    }
    const Previewed now{run_.get(), item->text(key_column)};
    if (now == previewed_)
        return;
    previewed_ = now;
    preview_->setPlainText(decryption(run_->cipher, run_->cipher_text, now.key.toStdU32String()));
}

// Whatever the list shows is for the text as it was: Apply waits for a new search.
void KeySearchTab::message_changed() {
    if (run_) {
        stale_ = true;
        update_apply();
    }
    message_settled_->start();
}

void KeySearchTab::message_settled() {
    const std::u32string text = fields_.message_text();
    show_hint(text);
    if (searching() || !has_key())
        return;
    if (text.find_first_not_of(U" \t\n") == std::u32string::npos) {
        clear_keys();
        status_->setText(QStringLiteral("Поле сообщения пусто: вставьте туда шифровку."));
        return;
    }
    if (!stale_ || keys_->topLevelItemCount() == 0)
        return;
    keys_->setEnabled(false); // drawn dimmer: they are another text's keys
    status_->setText(QStringLiteral("Сообщение изменилось после поиска: ключи ниже найдены для "
                                    "прежнего текста. Нажмите «Найти ключ», чтобы искать по "
                                    "новому."));
}

// The cipher the message looks like, when it is another's than this window's.
void KeySearchTab::show_hint(std::u32string_view message) {
    const analysis::Identification identified =
        analysis::identify(message.substr(0, identified_length));
    identification_->show_identification(identified);
    hinted_.reset();
    if (!identified.too_short())
        if (const auto cipher = analysis::cipher_of(identified.guesses.front().origin);
            cipher && *cipher != fields_.cipher())
            hinted_ = cipher;
    // A guess is never certain: a probability that rounds to 100 is shown as 99.
    if (hinted_)
        hint_->setText(
            QStringLiteral("Похоже на %1 (%2)")
                .arg(cipher_name(*hinted_),
                     percent_text(std::min(identified.guesses.front().probability * 100, 99.0))));
    hint_->setVisible(hinted_.has_value());
    open_->setVisible(hinted_.has_value());
}

void KeySearchTab::clear_keys() {
    keys_->clear();
    keys_->setEnabled(true);
    preview_->clear();
    previewed_ = {};
    run_.reset();
    stale_ = false;
    update_apply();
}

void KeySearchTab::apply() {
    const QTreeWidgetItem *item = keys_->currentItem();
    if (!item || searching() || stale_)
        return;
    fields_.decrypt_with_key(item->text(key_column));
}

bool KeySearchTab::eventFilter(QObject *watched, QEvent *event) {
    if (watched == keys_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            apply();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KeySearchTab::set_searching(bool searching) {
    find_->setEnabled(!searching && has_key());
    cancel_->setEnabled(searching);
    time_limit_->setEnabled(!searching && has_key());
    if (searching) {
        shown_version_ = 0;
        progress_timer_->start();
        best_so_far_timer_->start();
    } else {
        progress_timer_->stop();
        best_so_far_timer_->stop();
    }
    update_apply();
}

void KeySearchTab::update_apply() {
    apply_->setEnabled(has_key() && !searching() && !stale_ && keys_->currentItem() != nullptr);
}
