// SPDX-FileCopyrightText: 2026 Tainograf developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "search_messages.h"

#include "analysis/key_searches.h"
#include "analysis/word_lists.h"
#include "russian_numbers.h"
#include "window_catalogue.h"

namespace {

using analysis::CountUnit;
using analysis::CrackFailure;
using analysis::CrackReason;
using analysis::Language;

constexpr NounForms letters{"буква", "буквы", "букв"};
constexpr NounForms grid_characters{"знак таблицы", "знака таблицы", "знаков таблицы"};
// After «за»: за 1 попытку, 2 попытки, 5 попыток.
constexpr NounForms runs_after_for{"попытку", "попытки", "попыток"};
// After «после»: после 1 попытки, 2 попыток.
constexpr NounForms runs_after_after{"попытки", "попыток", "попыток"};

QString adjective_of(Language language) {
    return language == Language::russian ? QStringLiteral("русский") : QStringLiteral("английский");
}

QString count_text(const CrackFailure &failure, std::size_t count) {
    return count_of(count, failure.unit == CountUnit::letters ? letters : grid_characters);
}

// «Текст короток: 216 знаков таблицы, нужно не меньше 400».
QString too_short(const CrackFailure &failure) {
    return QStringLiteral("Текст короток: %1, нужно не меньше %2")
        .arg(count_text(failure, failure.have), number_text(failure.need));
}

QString too_short_for_unlisted_key(const CrackFailure &failure) {
    const bool grid = failure.unit == CountUnit::grid_characters;
    return too_short(failure) +
           (grid ? QStringLiteral(". Ни одно слово из словарей не подошло как кодовое слово, а "
                                  "таблицу по другому слову можно найти только по тексту "
                                  "подлиннее.")
                 : QStringLiteral(". Ни одно слово из словарей не подошло как ключ, а другой "
                                  "ключ по такому тексту не найти."));
}

QString not_this_alphabet(ciphers::CipherId cipher, const CrackFailure &failure) {
    const bool english = failure.languages.front() == Language::english;
    return QStringLiteral("%1 текст: в таблице %2 нет %3 букв, поэтому буквы сообщения не "
                          "зашифрованы и ключ искать не по чему.")
        .arg(english ? QStringLiteral("Английский") : QStringLiteral("Русский"), of_whom(cipher),
             english ? QStringLiteral("латинских") : QStringLiteral("русских"));
}

QString odd_count(ciphers::CipherId cipher, const CrackFailure &failure) {
    return QStringLiteral("Нечётное число знаков таблицы — это не %1: он шифрует знаки парами, а "
                          "в тексте их %2.")
        .arg(cipher_name(cipher), number_text(failure.have));
}

// How much more text would help, when the text is shorter than the search
// usually needs: «В тексте 33 буквы; ключ обычно находится, когда их не меньше 200.»
QString more_text_would_help(const CrackFailure &failure) {
    if (failure.have >= failure.need)
        return {};
    return QStringLiteral(" В тексте %1; ключ обычно находится, когда их не меньше %2.")
        .arg(count_text(failure, failure.have), number_text(failure.need));
}

QString no_credible_key(ciphers::CipherId cipher, const CrackFailure &failure) {
    if (analysis::key_search(cipher).time_limited)
        return QStringLiteral("Не нашлось ключа, расшифровка которым похожа %1. Поможет текст "
                              "подлиннее или время поиска побольше.")
                   .arg(languages_text(failure.languages)) +
               more_text_would_help(failure);
    return QStringLiteral("Ни один ключ не даёт расшифровки, похожей %1: текст, возможно, "
                          "короток или зашифрован другим шифром.")
               .arg(languages_text(failure.languages)) +
           more_text_would_help(failure);
}

QString time_limit(const CrackFailure &failure, double time_limit_seconds) {
    QString spent = duration_text(time_limit_seconds);
    if (failure.annealing_runs)
        spent += QStringLiteral(" и ") + count_of(*failure.annealing_runs, runs_after_for) +
                 QStringLiteral(" подбора");
    return QStringLiteral("Время поиска вышло: за %1 не нашлось ключа, расшифровка которым "
                          "похожа %2. Выберите время побольше или дайте текст подлиннее.")
               .arg(spent, languages_text(failure.languages)) +
           more_text_would_help(failure);
}

QString cancelled(const CrackFailure &failure) {
    if (failure.annealing_runs)
        return QStringLiteral("Поиск остановлен после %1 подбора, ключ не найден.")
            .arg(count_of(*failure.annealing_runs, runs_after_after));
    return QStringLiteral("Поиск остановлен.");
}

QString not_encrypted(const CrackFailure &failure) {
    QStringList names;
    for (Language language : failure.languages)
        names << adjective_of(language);
    return QStringLiteral("Текст уже читается как %1 — похоже, он не зашифрован.")
        .arg(names.join(QStringLiteral(" и ")));
}

} // namespace

QString languages_text(const std::vector<Language> &languages) {
    QStringList names;
    for (Language language : languages)
        names << adjective_of(language);
    if (names.isEmpty())
        names << adjective_of(Language::russian) << adjective_of(Language::english);
    return QStringLiteral("на ") + names.join(QStringLiteral(" или ")) + QStringLiteral(" язык");
}

QString failure_text(ciphers::CipherId cipher, const CrackFailure &failure,
                     double time_limit_seconds) {
    switch (failure.reason) {
    case CrackReason::too_short:
        return too_short(failure) + u'.';
    case CrackReason::too_short_for_unlisted_key:
        return too_short_for_unlisted_key(failure);
    case CrackReason::not_this_alphabet:
        return not_this_alphabet(cipher, failure);
    case CrackReason::odd_count:
        return odd_count(cipher, failure);
    case CrackReason::no_credible_key:
        return no_credible_key(cipher, failure);
    case CrackReason::time_limit:
        return time_limit(failure, time_limit_seconds);
    case CrackReason::cancelled:
        return cancelled(failure);
    case CrackReason::not_encrypted:
        return not_encrypted(failure);
    case CrackReason::out_of_resources:
        return QStringLiteral("Поиску не хватило памяти: попробуйте текст покороче.");
    }
    return QStringLiteral("Ключ не найден.");
}

QString best_key_text(const CrackFailure &failure) {
    const analysis::KeyMet &best = *failure.best;
    return QStringLiteral("Лучший встреченный ключ, «%1», ненадёжен: сходство его расшифровки с "
                          "%2 языком — лишь %3 (надёжным ключ считается от %4). Он в списке: "
                          "выберите его, чтобы посмотреть расшифровку.")
        .arg(QString::fromStdU32String(best.key),
             best.language == Language::russian ? QStringLiteral("русским")
                                                : QStringLiteral("английским"),
             percent_text(best.likeness_percent), percent_text(failure.likeness_needed));
}

QStringList note_texts(ciphers::CipherId cipher, const std::vector<analysis::CrackNote> &notes) {
    QStringList texts;
    for (const analysis::CrackNote &note : notes) {
        switch (note.kind) {
        case analysis::CrackNoteKind::word_list_missing:
            texts << QStringLiteral("Словарь %1 не прочитан; поиск шёл без него.")
                         .arg(QString::fromStdString(note.path));
            break;
        case analysis::CrackNoteKind::word_lists_unused:
            texts << QStringLiteral("Словари для подбора ключа %1 не нужны.").arg(of_whom(cipher));
            break;
        case analysis::CrackNoteKind::ended_by_time_limit:
            if (note.annealing_runs == 0)
                texts << QStringLiteral("Время поиска вышло, пока перебирались слова словарей: "
                                        "при большем времени поиска могут найтись другие ключи.");
            else
                texts << QStringLiteral("Время поиска вышло после %1 подбора: новый поиск может "
                                        "дать другие ключи.")
                             .arg(count_of(note.annealing_runs, runs_after_after));
            break;
        case analysis::CrackNoteKind::word_forms_missing:
            texts << QStringLiteral("Формы слов словаря %1 не получены (установлена ли программа "
                                    "unmunch из пакета hunspell-tools?): перебраны только основы.")
                         .arg(QString::fromStdString(note.path));
            break;
        case analysis::CrackNoteKind::word_list_cut:
            texts << QStringLiteral("Словарь %1 длиннее %2 МиБ: прочитано только его начало.")
                         .arg(QString::fromStdString(note.path))
                         .arg(analysis::word_list_bytes_read >> 20);
            break;
        case analysis::CrackNoteKind::word_forms_cut:
            texts << QStringLiteral("Формы слов словаря %1 занимают больше %2 МиБ: прочитано "
                                    "только их начало.")
                         .arg(QString::fromStdString(note.path))
                         .arg(analysis::word_list_bytes_read >> 20);
            break;
        case analysis::CrackNoteKind::capitals_lowered:
            texts << QStringLiteral("Заглавные буквы шифровки прочитаны как строчные: ключ "
                                    "расшифровывает её, набранную строчными.");
            break;
        case analysis::CrackNoteKind::ended_by_stop:
            texts << QStringLiteral("Поиск остановлен после %1 подбора: новый поиск может дать "
                                    "другие ключи.")
                         .arg(count_of(note.annealing_runs, runs_after_after));
            break;
        }
    }
    return texts;
}
