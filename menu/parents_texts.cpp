/*
 * Builds the label tables through a macro that pairs ten arguments with ten language codes by
 * position alone. A missing or extra argument stops the build, but two swapped ones compile and
 * show a text under the wrong language. The br column holds English and la holds Spanish, each
 * with its own entry even where the wording equals en or es. The header's extern declarations must
 * come before these definitions: a namespace-scope const is otherwise private to its source file,
 * and other users of the labels would not link.
 */
#include "menu/parents_texts.h"

namespace Menu::ParentsTexts {

// In the order br, es, en, it, de, fr, ru, pt, la, pl.
#define RAILBURY_TEN(br, es, en, it, de, fr, ru, pt, la, pl)                                         \
  {                                                                                                  \
    {"br", br}, {"es", es}, {"en", en}, {"it", it}, {"de", de}, {"fr", fr}, {"ru", ru}, {"pt", pt}, \
        {"la", la}, {"pl", pl}                                                                       \
  }

// Spanish, Portuguese and la share one wording here, so a change to one of the three does not
// reach the others.
const AutotranslatedText::Table Title = RAILBURY_TEN(
    "For grown-ups", "Para adultos", "For grown-ups", "Per i grandi", "Für Erwachsene", "Pour les parents",
    "Для взрослых", "Para adultos", "Para adultos", "Dla dorosłych");
const AutotranslatedText::Table Music = RAILBURY_TEN(
    "Music", "Música", "Music", "Musica", "Musik", "Musique", "Музыка", "Música", "Música", "Muzyka");
const AutotranslatedText::Table Effects = RAILBURY_TEN(
    "Sound effects", "Efectos de sonido", "Sound effects", "Effetti sonori", "Geräusche", "Bruitages",
    "Звуковые эффекты", "Efeitos sonoros", "Efectos de sonido", "Efekty dźwiękowe");
const AutotranslatedText::Table Voices = RAILBURY_TEN(
    "Voices", "Voces", "Voices", "Voci", "Stimmen", "Voix", "Голоса", "Vozes", "Voces", "Głosy");
const AutotranslatedText::Table Language = RAILBURY_TEN(
    "Language", "Idioma", "Language", "Lingua", "Sprache", "Langue", "Язык", "Idioma", "Idioma", "Język");
// One of the labels where br and en differ: "Adverts" against "Ads".
const AutotranslatedText::Table Adverts = RAILBURY_TEN(
    "Adverts", "Anuncios", "Ads", "Pubblicità", "Werbung", "Publicités", "Реклама", "Anúncios", "Anuncios",
    "Reklamy");
const AutotranslatedText::Table Privacy = RAILBURY_TEN(
    "Privacy", "Privacidad", "Privacy", "Privacy", "Datenschutz", "Confidentialité", "Конфиденциальность",
    "Privacidade", "Privacidad", "Prywatność");
const AutotranslatedText::Table MoreApps = RAILBURY_TEN(
    "More apps", "Más apps", "More apps", "Altre app", "Mehr Apps", "Autres applis", "Другие приложения",
    "Mais apps", "Más apps", "Więcej aplikacji");
// The 3 seconds are written into each of the ten texts, so a different holding time means editing
// them all. Spanish, French and Russian address the reader in the familiar form.
const AutotranslatedText::Table Hold = RAILBURY_TEN(
    "Hold 3 seconds to start again", "Mantén 3 segundos para empezar de nuevo", "Hold 3 seconds to start over",
    "Tieni premuto 3 secondi per ricominciare", "3 Sekunden halten: neu anfangen",
    "Appuie 3 secondes pour tout recommencer", "Удерживай 3 секунды, чтобы начать заново",
    "Segure 3 segundos para recomeçar", "Mantén 3 segundos para empezar de nuevo",
    "Przytrzymaj 3 sekundy, by zacząć od nowa");
// The text promises a way back, which holds while an erased record's copy can be read;
// ManagerUser::HasErasedCopy tells whether one exists.
const AutotranslatedText::Table Erased = RAILBURY_TEN(
    "Erased. The arrow brings it back", "Borrado. La flecha lo recupera", "Erased. The arrow brings it back",
    "Cancellato. La freccia lo riporta", "Gelöscht. Der Pfeil holt es zurück", "Effacé. La flèche le rétablit",
    "Стёрто. Стрелка всё вернёт", "Apagado. A seta traz de volta", "Borrado. La flecha lo recupera",
    "Usunięto. Strzałka to przywróci");
// Here es and la part ways: "se ha jugado" against "se jugó". NothingPlayed makes the same change
// of tense.
const AutotranslatedText::Table Played = RAILBURY_TEN(
    "What was played", "Lo que se ha jugado", "What was played", "Cosa si è giocato", "Was gespielt wurde",
    "Ce qui a été joué", "Во что играли", "O que foi jogado", "Lo que se jugó", "W co grano");
const AutotranslatedText::Table Game = RAILBURY_TEN(
    "Game", "Juego", "Game", "Gioco", "Spiel", "Jeu", "Игра", "Jogo", "Juego", "Gra");
// German and Russian use the word for getting through a game, and NothingPlayed repeats it, so the
// two labels should change together.
const AutotranslatedText::Table Finished = RAILBURY_TEN(
    "Finished", "Terminado", "Finished", "Finito", "Geschafft", "Terminé", "Пройдено", "Terminado", "Terminado",
    "Ukończono");
const AutotranslatedText::Table LastPlayed = RAILBURY_TEN(
    "Last played", "Última vez", "Last played", "Ultima volta", "Zuletzt", "Dernière fois", "Последний раз",
    "Última vez", "Última vez", "Ostatnio");
const AutotranslatedText::Table NothingPlayed = RAILBURY_TEN(
    "No game finished yet", "Aún no se ha terminado ningún juego", "No game finished yet",
    "Nessun gioco ancora finito", "Noch kein Spiel geschafft", "Aucun jeu terminé pour l'instant",
    "Пока ни одна игра не пройдена", "Nenhum jogo terminado ainda", "Todavía no se terminó ningún juego",
    "Nie ukończono jeszcze żadnej gry");
// br says "Kept" and en says "Saved"; NoPaintings follows the same split, so the heading and its
// empty case agree within each language.
const AutotranslatedText::Table Paintings = RAILBURY_TEN(
    "Kept paintings", "Dibujos guardados", "Saved paintings", "Disegni salvati", "Gespeicherte Bilder",
    "Dessins gardés", "Сохранённые рисунки", "Desenhos salvos", "Dibujos guardados", "Zapisane obrazki");
const AutotranslatedText::Table NoPaintings = RAILBURY_TEN(
    "No paintings kept", "No hay dibujos guardados", "No paintings saved", "Nessun disegno salvato",
    "Keine Bilder gespeichert", "Aucun dessin gardé", "Нет сохранённых рисунков", "Nenhum desenho salvo",
    "No hay dibujos guardados", "Brak zapisanych obrazków");

#undef RAILBURY_TEN

}  // namespace Menu::ParentsTexts
