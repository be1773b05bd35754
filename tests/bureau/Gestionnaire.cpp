/*
 * Lets the tests watch and drive the X11 window manager. It reads the properties the manager
 * publishes on the root window and on the program's windows, sends it the client messages a pager
 * sends, and has xdotool make real keys and clicks. The native calls share the xcb connection Qt
 * already holds; without one they give an empty, false or no-op result. Requests are sent without
 * waiting for their effect, so callers poll with QTest::qWaitFor, which also keeps Qt's events
 * flowing. The key, panel and held-manager objects change state outside the program and undo it in
 * their destructors. The last functions run checks while a modal window blocks the caller, and
 * prepare label contents.
 */
#include "Gestionnaire.h"

#include "hazard_rules/TreeView_Classes.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Borrowed from Qt, so it must never be disconnected here. Null when the platform plugin is not
// xcb.
xcb_connection_t* connexion() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Root of the first screen of the display; the connection must not be null.
xcb_window_t racine(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Each call is a round trip to the server. The 0 asks it to create an atom that does not exist
// yet, so XCB_ATOM_NONE comes back only when the request fails. The caller owns an xcb reply,
// hence the free, which accepts null.
xcb_atom_t atome(xcb_connection_t* c, const char* nom) {
    const auto cookie = xcb_intern_atom(c, 0, uint16_t(strlen(nom)), nom);
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}

// The 32-bit values of a property of a window.
QList<quint32> valeurs(xcb_window_t fenetre, const char* propriete) {
    QList<quint32> v;
    xcb_connection_t* c = connexion();
    if (!c) return v;
    // The 4096 counts 32-bit units, so at most 16 KB are read. A property that is not set answers
    // with format 0 and gives an empty list, the same result as no connection.
    const auto cookie = xcb_get_property(c, 0, fenetre, atome(c, propriete), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, cookie, nullptr);
    if (r && r->format == 32) {
        const auto* d = static_cast<const quint32*>(xcb_get_property_value(r));
        // The length is in bytes: 16 bytes make 4 values.
        v = QList<quint32>(d, d + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return v;
}

// The name in the reply has no terminating zero, so its length has to be passed along.
QString nomAtome(xcb_connection_t* c, xcb_atom_t a) {
    xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
    QString nom;
    if (r) nom = QString::fromLatin1(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
    free(r);
    return nom;
}

}  // namespace

// Bottom window first, topmost last, as the property is defined; Au_Dessus relies on that order.
QList<WId> Pile_Gestionnaire() {
    QList<WId> pile;
    if (xcb_connection_t* c = connexion())
        for (quint32 w : valeurs(racine(c), "_NET_CLIENT_LIST_STACKING")) pile << WId(w);
    return pile;
}

// 0 stands both for no active window and for no connection.
WId Active_Gestionnaire() {
    xcb_connection_t* c = connexion();
    if (!c) return 0;
    const QList<quint32> v = valeurs(racine(c), "_NET_ACTIVE_WINDOW");
    return v.isEmpty() ? 0 : WId(v.first());
}

// A window the manager does not list has index -1 and makes the answer false, whichever side it is
// on. With a stack of 5, 8, 9, window 9 (index 2) is above window 5 (index 0).
bool Au_Dessus(const QWidget* haut, const QWidget* bas) {
    const QList<WId> pile = Pile_Gestionnaire();
    const qsizetype h = pile.indexOf(haut->winId()), b = pile.indexOf(bas->winId());
    return h >= 0 && b >= 0 && h > b;
}

namespace {
// A request about the window to the manager, as a pager sends it (a client message to the root
// window).
void Demander_Au_Gestionnaire(const QWidget* fenetre, const char* demande, quint32 valeur0, quint32 valeur1) {
    xcb_connection_t* c = connexion();
    if (!c) return;
    // Zeroed, so the three data words not set below go out as 0.
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = xcb_window_t(fenetre->winId());
    m.type = atome(c, demande);
    m.data.data32[0] = valeur0;
    m.data.data32[1] = valeur1;
    // The manager listens on the root window with these masks; they are what routes the message to
    // it rather than to the window named inside.
    xcb_send_event(c, 0, racine(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}
}  // namespace

// The manager passes the request on to the window, so Qt sees an ordinary close that the window
// may refuse. Returns before anything has closed.
void Fermer_Par_Le_Gestionnaire(const QWidget* fenetre) {
    // From a pager: the user's own request.
    Demander_Au_Gestionnaire(fenetre, "_NET_CLOSE_WINDOW", XCB_CURRENT_TIME, 2);
}

// A window may keep its user time on a separate window, which is then the one to read. The result
// is 64 bits wide so that -1, no time set, stays distinct from every 32-bit time, 0 included.
qint64 Temps_Utilisateur_X(const QWidget* fenetre) {
    xcb_window_t w = xcb_window_t(fenetre->winId());
    const QList<quint32> fenetreTemps = valeurs(w, "_NET_WM_USER_TIME_WINDOW");
    if (fenetreTemps.size() == 1) w = fenetreTemps.first();
    const QList<quint32> temps = valeurs(w, "_NET_WM_USER_TIME");
    return temps.size() == 1 ? qint64(temps.first()) : -1;
}

void Reduire_Par_Le_Gestionnaire(const QWidget* fenetre) {
    Demander_Au_Gestionnaire(fenetre, "WM_CHANGE_STATE", 3 /* IconicState */, 0);
}

namespace {
// xdotool on the program's display, within 10 s.
bool xdotool(const QStringList& arguments) {
    // Requests still buffered here must reach the server before the other process acts, or its key
    // could overtake them.
    if (xcb_connection_t* c = connexion()) xcb_flush(c);
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    // Waiting this way does not run Qt's event loop: the widgets handle the events only after the
    // return. A tool that cannot be started gives false too.
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
}  // namespace

// Unlike xdotool(), this keeps the event loop running while the tool works, so the program reacts
// between the steps of the chain. The delay applies once to the start and again to the run.
bool Gestes_X(const QStringList& chaine, int attente) {
    if (xcb_connection_t* c = connexion()) xcb_flush(c);
    QProcess p;
    p.start(QStringLiteral("xdotool"), chaine);
    if (!p.waitForStarted(attente)) return false;
    const bool fini = QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, attente);
    if (!fini) {
        // Stopped at once, so that a late tool does not go on sending input into the checks that
        // follow.
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Gives a character to a key code that has none, so that it can be typed whatever the keyboard
// layout. If no code is free, code_ stays 0 and nothing is changed; 0 cannot be a real code, as X
// key codes start at 8.
ToucheAjoutee::ToucheAjoutee(quint32 keysym) {
    xcb_connection_t* c = connexion();
    if (!c) return;
    const xcb_setup_t* setup = xcb_get_setup(c);
    // Both ends count: codes 8 to 255 make 248.
    const int premier = setup->min_keycode, nombre = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* r =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, xcb_keycode_t(premier), uint8_t(nombre)), nullptr);
    if (!r) return;
    symboles_ = r->keysyms_per_keycode;
    // The table is flat, symboles_ entries for each code. With 7 entries per code and a first code
    // of 8, k = 240 covers entries 1680 to 1686 and stands for code 248.
    const xcb_keysym_t* s = xcb_get_keyboard_mapping_keysyms(r);
    // The highest key without any character (the codes no key of the keyboard sends).
    for (int k = nombre - 1; k >= 0 && !code_; --k)
        if (std::all_of(s + k * symboles_, s + (k + 1) * symboles_, [](xcb_keysym_t v) { return v == 0; })) code_ = quint8(premier + k);
    free(r);
    if (code_) lier(keysym);
}

// The key map belongs to the server, not to the program, and would keep the character after the
// test. Binding 0 makes the code empty again, as it was found.
ToucheAjoutee::~ToucheAjoutee() {
    if (code_) lier(0);
}

void ToucheAjoutee::lier(quint32 keysym) {
    xcb_connection_t* c = connexion();
    if (!c) return;
    // The character without and with Shift.
    std::vector<xcb_keysym_t> s(symboles_, 0);
    // The min covers a server that keeps a single symbol per code. The other entries stay 0, and a
    // keysym of 0 clears the whole code.
    for (int i = 0; i < std::min<int>(2, symboles_); ++i) s[size_t(i)] = keysym;
    xcb_change_keyboard_mapping(c, 1, code_, symboles_, s.data());
    xcb_flush(c);
}

bool Touche_X(const QString& touche) { return xdotool({QStringLiteral("key"), touche}); }

// The event loop does not run during the call, so the whole chain is queued before the program
// handles its first key.
bool Touches_X_D_Avance(const QStringList& chaine) { return xdotool(chaine); }

// If the move fails there is no click, which would land wherever the pointer happens to be.
bool Clic_X(const QPoint& global) {
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())}) &&
           xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

// An empty rectangle means not framed yet or not visible, which callers poll for. The inside comes
// from Qt's geometry, unlike in Cadre_Serveur_X.
QRect Cadre_Gestionnaire_X(const QWidget* fenetre) {
    const QList<quint32> m = valeurs(xcb_window_t(fenetre->winId()), "_NET_FRAME_EXTENTS");
    if (m.size() != 4 || !fenetre->isVisible()) return QRect();
    // The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom.
    // Extents 1, 1, 20, 5 around a 400x300 window at 100,100 give a frame of 402x325 at 99,80.
    return fenetre->geometry().marginsAdded(QMargins(int(m[0]), int(m[2]), int(m[1]), int(m[3])));
}

QRect Cadre_Serveur_X(const QWidget* fenetre) {
    xcb_connection_t* c = connexion();
    if (!c || !fenetre->isVisible()) return QRect();
    const auto w = xcb_window_t(fenetre->winId());
    const QList<quint32> m = valeurs(w, "_NET_FRAME_EXTENTS");
    if (m.size() != 4) return QRect();
    // The window's inside where the X server has it (not where Qt believes it is), with the
    // frame around it.
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    // The geometry reply places the window relative to its parent, which is the manager's frame
    // once there is one. Only the size is taken from it; the place comes from translating the
    // window's corner to the root.
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, racine(c), 0, 0), nullptr);
    QRect interieur;
    if (g && t) interieur = QRect(t->dst_x, t->dst_y, g->width, g->height);
    free(g);
    free(t);
    if (interieur.isEmpty()) return QRect();
    return interieur.marginsAdded(QMargins(int(m[0]), int(m[2]), int(m[1]), int(m[3])));
}

// _NET_WM_ACTION_CLOSE is returned as CLOSE. Sorted, so the result does not depend on the order in
// which the manager lists its actions.
QStringList Actions_Permises(const QWidget* fenetre) {
    QStringList actions;
    xcb_connection_t* c = connexion();
    if (!c) return actions;
    for (quint32 a : valeurs(xcb_window_t(fenetre->winId()), "_NET_WM_ALLOWED_ACTIONS"))
        actions << nomAtome(c, a).remove(QStringLiteral("_NET_WM_ACTION_"));
    std::sort(actions.begin(), actions.end());
    return actions;
}

bool Maximisee_Gestionnaire(const QWidget* fenetre) {
    xcb_connection_t* c = connexion();
    if (!c) return false;
    const QList<quint32> etat = valeurs(xcb_window_t(fenetre->winId()), "_NET_WM_STATE");
    // The manager keeps one state per direction; a window maximised in height alone does not
    // count.
    return etat.contains(atome(c, "_NET_WM_STATE_MAXIMIZED_VERT")) && etat.contains(atome(c, "_NET_WM_STATE_MAXIMIZED_HORZ"));
}

QRect Zone_Gestionnaire() {
    xcb_connection_t* c = connexion();
    if (!c) return QRect();
    const QList<quint32> z = valeurs(racine(c), "_NET_WORKAREA");
    // The property holds x, y, width and height for each virtual desktop in turn; the first four
    // are those of the first desktop.
    return z.size() >= 4 ? QRect(int(z[0]), int(z[1]), int(z[2]), int(z[3])) : QRect();
}

// Makes sure the manager has caught up. The request queues behind the events it already has from
// this connection, so its answer shows it has got that far. The witness window is never mapped and
// so never appears on screen; false means no answer within the delay.
bool Attendre_Gestionnaire(int attente) {
    xcb_connection_t* c = connexion();
    if (!c) return false;
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t temoin = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, temoin, ecran->root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = temoin;
    m.type = atome(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, ecran->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
    const bool repondu = QTest::qWaitFor([&] { return valeurs(temoin, "_NET_FRAME_EXTENTS").size() == 4; }, attente);
    xcb_destroy_window(c, temoin);
    xcb_flush(c);
    // What the manager sent meanwhile (a new state, a new place) reaches the widgets.
    QCoreApplication::processEvents();
    return repondu;
}

// A plain X window rather than a widget, so it does not show among Qt's top-level widgets. Its
// type, struts and hints are set before it is mapped, because the manager reads them when it takes
// the window in charge.
PanneauBas::PanneauBas(int hauteur) {
    xcb_connection_t* c = connexion();
    if (!c) return;
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const int largeur = ecran->width_in_pixels, bas = ecran->height_in_pixels;
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, ecran->root, 0, int16_t(bas - hauteur), uint16_t(largeur), uint16_t(hauteur), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t dock = atome(c, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atome(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    // Left, right, top, bottom; then the partial strut's start and end of each edge.
    const quint32 bande[4] = {0, 0, 0, quint32(hauteur)};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atome(c, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4, bande);
    // The last two values are the columns the bottom strip spans, both included: 0 to 1365 on a
    // screen 1366 wide.
    const quint32 partielle[12] = {0, 0, 0, quint32(hauteur), 0, 0, 0, 0, 0, 0, 0, quint32(largeur - 1)};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atome(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12, partielle);
    // Its place is its own (USPosition, PPosition, ICCCM 4.1.2.3): without it the manager
    // places it as it places a new window, in the middle of the screen, over the windows the
    // tests click into.
    quint32 indications[18] = {};
    // The first word holds the flags and the next four x, y, width and height. The flags announce
    // a position only, so the words left at 0 are not taken as size limits.
    indications[0] = 1 | 4;
    indications[1] = 0;
    indications[2] = quint32(bas - hauteur);
    indications[3] = quint32(largeur);
    indications[4] = quint32(hauteur);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, indications);
    xcb_map_window(c, w);
    xcb_flush(c);
    // Set last: the destructor takes 0 to mean that no window was made.
    fenetre_ = w;
}

// The reserved strip goes with the window. The manager enlarges its work area again in its own
// time; nothing here waits for it.
PanneauBas::~PanneauBas() {
    xcb_connection_t* c = connexion();
    if (!c || !fenetre_) return;
    xcb_destroy_window(c, xcb_window_t(fenetre_));
    xcb_flush(c);
}

// A stopped manager leaves its events queued, so new windows stay unframed until the destructor
// lets it go on.
GestionnaireRetenu::GestionnaireRetenu() {
    xcb_connection_t* c = connexion();
    if (!c) return;
    // Openbox names its process on the root window.
    const QList<quint32> pid = valeurs(racine(c), "_OPENBOX_PID");
    // Process 0 is refused because kill would then signal the test's own process group. pid_ is
    // recorded only once the stop succeeded, so the destructor resumes only what was stopped here.
    if (pid.size() != 1 || pid.first() == 0 || kill(pid_t(pid.first()), SIGSTOP) != 0) return;
    pid_ = int(pid.first());
}

// Also runs when a failed assertion leaves the scope early; a manager left stopped would answer no
// later test.
GestionnaireRetenu::~GestionnaireRetenu() {
    if (pid_ > 0) kill(pid_t(pid_), SIGCONT);
}

// Reproduces the moment when a manager has put the window in its frame but not yet sized that
// frame. The manager should be held by GestionnaireRetenu meanwhile, or it would react to these
// changes itself.
bool Dans_Un_Cadre_En_Construction(const QWidget* fenetre, const std::function<void()>& pendant) {
    xcb_connection_t* c = connexion();
    if (!c) return false;
    const auto w = xcb_window_t(fenetre->winId());
    // Where the window stands for the X server (the program's own moves wait for the manager).
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (!g) return false;
    const int16_t x = g->x, y = g->y;
    free(g);
    const xcb_window_t cadre = xcb_generate_id(c);
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, cadre, ecran->root, x, y, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_reparent_window(c, w, cadre, 0, 0);
    // The manager's configure event: the window's place on the screen and its size.
    const QRect r = fenetre->geometry();
    // Sent by hand because a real configure event gives the place relative to the parent, here 0,0
    // inside the frame.
    xcb_configure_notify_event_t e{};
    e.response_type = XCB_CONFIGURE_NOTIFY;
    e.event = w;
    e.window = w;
    e.x = int16_t(r.x());
    e.y = int16_t(r.y());
    e.width = uint16_t(r.width());
    e.height = uint16_t(r.height());
    xcb_send_event(c, 0, w, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&e));
    xcb_flush(c);
    pendant();
    // Back to the root first: destroying the frame would destroy the window still inside it.
    xcb_reparent_window(c, w, racine(c), x, y);
    // The server handles the requests of one connection in order, so the reply to the focus query
    // that follows proves that the window is back and the frame gone.
    xcb_destroy_window(c, cadre);
    // Done before the manager is let go.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return true;
}

// The caller's pointer owns the panel, and the strip stays reserved as long as it does. A failed
// assertion leaves this function only, so the caller has to check for it.
void Poser_Panneau_Bas(std::unique_ptr<PanneauBas>& panneau, int hauteur, int attente) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
    const QSize ecran = QGuiApplication::primaryScreen()->size();
    panneau = std::make_unique<PanneauBas>(hauteur);
    // A panel of 40 on a 1366x768 screen leaves 1366x728 at 0,0.
    const QRect attendue(0, 0, ecran.width(), ecran.height() - hauteur);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Zone_Gestionnaire() == attendue; }, attente))
        << "the manager's work area: " << Zone_Gestionnaire().x() << "," << Zone_Gestionnaire().y() << " " << Zone_Gestionnaire().width() << "x"
        << Zone_Gestionnaire().height();
    // Qt learns of the new area from the manager's property, hence later; code that places windows
    // by availableGeometry needs this second wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::primaryScreen()->availableGeometry() == attendue; }, attente));
}

// The action blocks inside the box's own event loop, and the timer firing in that loop is what
// gets at the box. regard has to close it: otherwise it is called again at the next tick and the
// action does not return. Boxes shown one after another are each handled.
void Boites_Pendant(const std::function<void()>& action, const std::function<void(QMessageBox*)>& regard) {
    QTimer minuteur;
    bool occupe = false;
    QObject::connect(&minuteur, &QTimer::timeout, [&] {
        // regard may run the event loop itself, and the timer then fires again on the same box.
        if (occupe) return;
        QMessageBox* boite = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) boite = b;
        if (!boite) return;
        occupe = true;
        regard(boite);
        occupe = false;
    });
    minuteur.start(50);
    action();
    minuteur.stop();
}

void Pendant_Messages(const std::function<void()>& action, const std::function<void(QMessageBox*, bool)>& lire, int attente) {
    Boites_Pendant(action, [&](QMessageBox* b) {
        QPointer<QMessageBox> boite(b);
        // The wait also ends if the box disappears; the check after the pause then leaves without
        // calling lire.
        const bool encadre = QTest::qWaitFor([&] { return !boite || !Cadre_Gestionnaire_X(boite).isEmpty(); }, attente);
        // Once framed, the manager has placed it: its place a moment later is where it stays.
        QTest::qWait(300);
        if (!boite) return;
        // lire must not destroy the box, whose buttons are read next. It runs even when no frame
        // came, and is told so by its second argument.
        lire(boite, encadre);
        // The first button is the fallback; a button labelled &Oui, mnemonic mark included, takes
        // precedence.
        QAbstractButton* reponse = boite->buttons().value(0);
        for (QAbstractButton* x : boite->buttons())
            if (x->text() == QStringLiteral("&Oui")) reponse = x;
        if (reponse) reponse->click();
        else boite->done(0);
    });
}

// trigger() blocks while the modal window is open, so the timer is armed first and does its work
// from inside that window's loop. Returns whether a modal dialog was seen, not whether the checks
// in regard passed.
bool Dans_Modale(QAction* entree, const std::function<void(QDialog*)>& regard, int attente) {
    bool vue = false;
    // A timer of this call only: should the entry open no modal loop, it never fires later.
    QTimer minuteur;
    minuteur.setSingleShot(true);
    QObject::connect(&minuteur, &QTimer::timeout, [&] {
        QPointer<QDialog> d;
        const auto modale = [&] {
            d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return d && d->isVisible();
        };
        if (!QTest::qWaitFor(modale, attente)) return;
        vue = true;
        regard(d);
        // Ends the modal loop so that trigger() can return. The guarded pointer is null if regard
        // already had the dialog destroyed.
        if (d) d->reject();
    });
    minuteur.start(0);
    entree->trigger();
    return vue;
}

// Built at the first call and kept until the program ends, so the reference stays valid. The names
// label test traces, and the window test also compares them with "IATA" to choose its width check;
// renaming that entry would silently drop the check.
const std::vector<FenetreDeMenu>& Fenetres_Des_Menus() {
    static const std::vector<FenetreDeMenu> fenetres = {
        {"préférences", &frmKordavin::Mnu_Pref},
        {"à propos", &frmKordavin::Mnu_About},
        {"corbeille", &frmKordavin::Mnu_Kill},
        {"test pictogrammes", &frmKordavin::Mnu_Test},
        {"ADR", &frmKordavin::Mnu_ADR},
        {"IMDG", &frmKordavin::Mnu_IMDG},
        {"IATA", &frmKordavin::Mnu_IATA},
        {"tableau des substances", &frmKordavin::Mnu_CAS},
        {"fiche de données de sécurité", &frmKordavin::Mnu_FDS},
        {"impression", &frmKordavin::Mnu_Print},
        {"alignement", &frmKordavin::Mnu_Align},
        {"planche de pictogrammes", &frmKordavin::Mnu_PrintPicto},
        {"lot", &frmKordavin::Mnu_PrintLot},
        {"planche d'étiquettes", &frmKordavin::Mnu_PrintEtqs},
    };
    return fenetres;
}

namespace {

void Cocher_Classes(frmKordavin* f, std::initializer_list<const char*> classes) {
    for (const char* c : classes) {
        // 0 means the class is unknown, so it is ruled out before it can serve as a node number.
        const int n = Numero_Noeud_Classe(QString::fromLatin1(c));
        ASSERT_NE(n, 0) << c;
        f->tvwClasses->Node(n)->setCheckState(0, Qt::Checked);
    }
}

}  // namespace

// Fills a label tall enough to test the layout: German as a language, four hazard classes and
// every phrase 0 to 44 of the fifth list. Resizing must already be on, which is asserted rather
// than set.
void Etiquette_Haute_Bilingue(frmKordavin* f) {
    f->cboLangue[0]->setCurrentIndex(f->cboLangue[0]->findText(QStringLiteral("DE"), Qt::MatchStartsWith));
    ASSERT_TRUE(f->chkRedim->isChecked());
    ASSERT_NO_FATAL_FAILURE(Cocher_Classes(f, {"Flam. Liq. 2", "Acute Tox. 3 (Oral)", "STOT SE 1", "Aquatic Chronic 2"}));
    for (int k = 0; k <= 44; ++k)
        if (!f->lstS[4]->Selected(k)) f->lstS[4]->setSelected(k, true);
}

// The classes of the tall label without STOT SE 1, leaving the language and the phrase lists as
// they are.
void Etiquette_Trois_Pictogrammes(frmKordavin* f) {
    ASSERT_NO_FATAL_FAILURE(Cocher_Classes(f, {"Flam. Liq. 2", "Acute Tox. 3 (Oral)", "Aquatic Chronic 2"}));
}
