// "Privacy": the statement's panel, over the current scene and under the parental gate.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "localization/autotranslated_text.h"
#include "promo/privacy_statement.h"
#include "promo/promo_widgets.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vec2;

// The gate's canvas has order 26000 and the more-apps canvas 200, so this value keeps the
// statement between them. A canvas meant to cover the statement has to stay under 26000, or it
// would cover the gate as well.
constexpr int  kCanvasOrder = 25000;  // over the menus and panels; the gate goes over it
constexpr Vec2 kBoardSize{1060, 660};

// Language code to text, with the same ten codes in the same order in all three tables. The first
// entry doubles as the starting text of a label, so a table must not be empty. The codes are not
// plain ISO language codes: br holds English, as en does, but its statement spells catalogue where
// en has catalog, and la holds Spanish, not Latin.
const AutotranslatedText::Table kTitle{
    {"br", "Privacy"},     {"es", "Privacidad"},  {"en", "Privacy"},
    {"it", "Privacy"},     {"de", "Datenschutz"}, {"fr", "Confidentialité"},
    {"ru", "Конфиденциальность"}, {"pt", "Privacidade"}, {"la", "Privacidad"},
    {"pl", "Prywatność"},
};

// This text makes promises about what the game stores and sends, so a change to saving, adverts,
// the catalogue or analytics calls for a matching change in all ten translations; nothing here
// ties them together. Each statement is one string made of adjacent literals, which the language
// joins without adding anything, so the space at the end of a piece is needed to keep two words
// apart.
const AutotranslatedText::Table kStatement{
    {"br",
     "Railbury keeps everything on this device. It saves one player record (tickets, cards, finished games, "
     "language and sound) in the game's data folder, the paintings you choose to keep in the Railbury album of "
     "the pictures folder, and the pictures of our other apps in the game's cache folder. Nothing is sent "
     "anywhere, unless adverts or the catalogue of our other apps are switched on in this build's settings: "
     "then only they are downloaded. If analytics are switched on, what was played is written to a file "
     "in the same data folder; it never leaves the device."},
    {"es",
     "Railbury guarda todo en este dispositivo. Guarda un registro del jugador (tickets, cartas, juegos "
     "terminados, idioma y sonido) en la carpeta de datos del juego, los dibujos que decidas guardar en el "
     "álbum Railbury de la carpeta de imágenes, y las imágenes de nuestras otras aplicaciones en la carpeta de "
     "caché del juego. No se envía nada a ningún sitio, salvo que la configuración de esta versión active los "
     "anuncios o el catálogo de nuestras otras aplicaciones: entonces solo se descargan estos. Si la analítica está activada, lo jugado se escribe en un archivo "
     "de la misma carpeta de datos; nunca sale del dispositivo."},
    {"en",
     "Railbury keeps everything on this device. It saves one player record (tickets, cards, finished games, "
     "language and sound) in the game's data folder, the paintings you choose to keep in the Railbury album of "
     "the pictures folder, and the pictures of our other apps in the game's cache folder. Nothing is sent "
     "anywhere, unless ads or the catalog of our other apps are turned on in this build's settings: then only "
     "they are downloaded. If analytics are turned on, what was played is written to a file in the same "
     "data folder; it never leaves the device."},
    {"it",
     "Railbury conserva tutto su questo dispositivo. Salva una scheda del giocatore (biglietti, carte, giochi "
     "finiti, lingua e suono) nella cartella dei dati del gioco, i disegni che scegli di tenere nell'album "
     "Railbury della cartella delle immagini, e le immagini delle nostre altre app nella cartella cache del "
     "gioco. Non viene inviato nulla da nessuna parte, a meno che le impostazioni di questa versione non "
     "attivino la pubblicità o il catalogo delle nostre altre app: allora si scaricano solo quelli. Se le statistiche sono attive, ciò che si è giocato viene scritto "
     "in un file della stessa cartella dei dati; non lascia mai il dispositivo."},
    {"de",
     "Railbury behält alles auf diesem Gerät. Es speichert einen Spielerstand (Tickets, Karten, beendete "
     "Spiele, Sprache und Ton) im Datenordner des Spiels, die Bilder, die du behalten willst, im Album "
     "Railbury des Bilderordners und die Bilder unserer anderen Apps im Cache-Ordner des Spiels. Nichts wird "
     "irgendwohin gesendet, außer die Einstellungen dieser Ausgabe schalten Werbung oder den Katalog unserer "
     "anderen Apps ein: dann wird nur dies heruntergeladen. Ist die Statistik eingeschaltet, wird das Gespielte in eine "
     "Datei im selben Datenordner geschrieben; sie verlässt das Gerät nie."},
    {"fr",
     "Railbury garde tout sur cet appareil. Il enregistre une fiche du joueur (tickets, cartes, jeux "
     "terminés, langue et son) dans le dossier de données du jeu, les dessins que tu choisis de garder dans "
     "l'album Railbury du dossier des images, et les images de nos autres applis dans le dossier cache du jeu. "
     "Rien n'est envoyé nulle part, sauf si les réglages de cette version activent les publicités ou le "
     "catalogue de nos autres applis : alors seuls ceux-ci sont téléchargés. Si les statistiques sont activées, ce qui a été joué est "
     "écrit dans un fichier du même dossier de données ; il ne quitte jamais l'appareil."},
    {"ru",
     "Railbury хранит всё на этом устройстве. Он сохраняет одну запись игрока (билеты, карточки, пройденные "
     "игры, язык и звук) в папке данных игры, рисунки, которые ты решишь оставить, в альбоме Railbury в папке "
     "изображений, а картинки других наших приложений в папке кэша игры. Ничего никуда не отправляется, если "
     "только в настройках этой версии не включены реклама или каталог других наших приложений: тогда "
     "загружаются только они. Если включена статистика, сыгранное записывается в файл в той же папке "
     "данных; он никогда не покидает устройство."},
    {"pt",
     "Railbury guarda tudo neste aparelho. Ele salva um registro do jogador (tíquetes, cartas, jogos "
     "terminados, idioma e som) na pasta de dados do jogo, os desenhos que você escolher guardar no álbum "
     "Railbury da pasta de imagens, e as imagens dos nossos outros apps na pasta de cache do jogo. Nada é "
     "enviado a lugar nenhum, a não ser que as configurações desta versão liguem os anúncios ou o catálogo dos "
     "nossos outros apps: então só eles são baixados. Se as estatísticas estiverem ligadas, o que foi jogado é escrito num "
     "arquivo da mesma pasta de dados; ele nunca sai do aparelho."},
    {"la",
     "Railbury guarda todo en este dispositivo. Guarda un registro del jugador (boletos, tarjetas, juegos "
     "terminados, idioma y sonido) en la carpeta de datos del juego, los dibujos que elijas guardar en el "
     "álbum Railbury de la carpeta de imágenes, y las imágenes de nuestras otras apps en la carpeta de caché "
     "del juego. No se envía nada a ningún lado, a menos que la configuración de esta versión active los "
     "anuncios o el catálogo de nuestras otras apps: entonces solo se descargan esos. Si las estadísticas están activadas, lo jugado se escribe en un "
     "archivo de la misma carpeta de datos; nunca sale del dispositivo."},
    {"pl",
     "Railbury trzyma wszystko na tym urządzeniu. Zapisuje jeden profil gracza (bilety, karty, ukończone gry, "
     "język i dźwięk) w folderze danych gry, obrazki, które zechcesz zachować, w albumie Railbury w folderze "
     "zdjęć, a obrazki naszych innych aplikacji w folderze pamięci podręcznej gry. Nic nie jest nigdzie "
     "wysyłane, chyba że ustawienia tej wersji włączają reklamy lub katalog naszych innych aplikacji: wtedy "
     "pobierane są tylko one. Jeśli statystyki są włączone, to, w co grano, zapisuje się w pliku w tym "
     "samym folderze danych; nigdy nie opuszcza urządzenia."},
};

// Shown on the link button, which is hidden when the build sets no privacy page. The phrase has to
// fit one strip, whose label shrinks to size 16 at the least.
const AutotranslatedText::Table kLink{
    {"br", "Our privacy policy on the web"},        {"es", "Nuestra política de privacidad en la web"},
    {"en", "Our privacy policy on the web"},        {"it", "La nostra informativa sulla privacy sul web"},
    {"de", "Unsere Datenschutzerklärung im Netz"},  {"fr", "Notre politique de confidentialité en ligne"},
    {"ru", "Наша политика конфиденциальности в интернете"}, {"pt", "Nossa política de privacidade na web"},
    {"la", "Nuestra política de privacidad en la web"}, {"pl", "Nasza polityka prywatności w internecie"},
};

// A label with its translations; the first entry's text until the record's language is known.
engine::Text* Translated(GameObject* parent, const std::string& name, const AutotranslatedText::Table& table,
                         float fontSize) {
  engine::Text* text = PromoWidgets::Label(parent, name, fontSize, PromoWidgets::Outline);
  // For kTitle this is "Privacy", the br entry; the component added next is what brings in the
  // player's language.
  text->text         = table.front().Text;
  // The tables are constants at namespace scope and live as long as the program, so no label can
  // outlast its table.
  text->gameObject().AddComponent<AutotranslatedText>(table);
  return text;
}

// Builds the scene from the outside in: root, backdrop, board, then heading, body, link and close
// button on the board. The scene argument is not needed, since GameObject::Create makes the root
// without it.
void BuildPrivacy(engine::Scene&) {
  GameObject* root = GameObject::Create(PrivacyStatement::SceneName);
  root->SetActive(false);  // the statement wakes with its link in place
  root->AddComponent<engine::Canvas>()->sortingOrder = kCanvasOrder;
  // The constructor reads the page address from the settings right here, while Awake waits until
  // the root is activated at the end.
  auto*                    statement = root->AddComponent<PrivacyStatement>();
  // The handlers capture this handle, not the raw pointer, so a press that arrives after the
  // statement was destroyed finds null and does nothing.
  Handle<PrivacyStatement> self(statement);
  PromoWidgets::Backdrop(root);

  GameObject* board = &PromoWidgets::Place("Board", root, {0.5f, 0.5f}, {0, -10}, kBoardSize)->gameObject();
  PromoWidgets::Picture(*board, "UI/panel", PromoWidgets::Cream);

  // The box is 700 wide on a board of 1060, which leaves 180 free on each side and keeps long
  // titles away from the close button in the corner.
  GameObject* heading = &PromoWidgets::Place("Heading", board, {0.5f, 1}, {0, -66}, {700, 80})->gameObject();
  engine::Text* title = Translated(heading, "PrivacyTitle", kTitle, 56);
  title->bold         = true;
  title->bestFit      = true;
  title->minFontSize  = 30;

  // The insets keep room on the board for the heading above and the link below, which are siblings
  // of the body; moving either one calls for a look at these margins.
  GameObject*   body = &PromoWidgets::Inset("Body", board, 90, 90, 132, 150)->gameObject();
  engine::Text* text = Translated(body, "PrivacyText", kStatement, 30);
  // One box serves ten translations of different length. Wrapping and bestFit together let the
  // longer ones come down from 30 towards 18 to stay inside it.
  text->wrap         = true;
  text->bestFit      = true;
  text->minFontSize  = 18;
  text->lineSpacing  = 1.1f;
  text->alignment    = engine::Alignment::MiddleLeft;

  // Built whether or not there is an address; Awake decides if it is seen. The press opens the
  // page directly, without a further question, as the gate comes before this panel.
  engine::Button* link = PromoWidgets::PictureButton(board, "PrivacyLink", "UI/strip", {0.5f, 0}, {0, 40}, {640, 96},
                                                     [self] {
                                                       if (PrivacyStatement* s = self.Get()) s->CallbackLink();
                                                     });
  GameObject*   linkText = &PromoWidgets::Inset("LinkText", &link->gameObject(), 40, 40, 14, 18)->gameObject();
  engine::Text* label    = Translated(linkText, "PrivacyLinkLabel", kLink, 30);
  label->bold            = true;
  label->bestFit         = true;
  label->minFontSize     = 16;
  // Has to happen before the root is activated. Awake passes over a null linkObject, and the
  // button would then stay visible without an address.
  statement->linkObject  = &link->gameObject();

  // CallbackClose destroys the object that carries the component. That is the root, so backdrop,
  // board and link go together.
  PromoWidgets::PictureButton(board, "PrivacyClose", "UI/button_close", {1, 1}, {14, 14}, {100, 100}, [self] {
    if (PrivacyStatement* s = self.Get()) s->CallbackClose();
  });
  root->SetActive(true);
}

}  // namespace

// Only the builder is registered here; nothing is created until the scene of this name is loaded,
// so this call has to come before the first load.
void RegisterPrivacyScene() { engine::SceneManager::Register(PrivacyStatement::SceneName, BuildPrivacy); }
