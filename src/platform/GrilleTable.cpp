#include "platform/GrilleTable.h"

#include "platform/Parallele.h"
#include "platform/memoire.h"
#include "platform/RuntimeVB.h"
#include "platform/unites.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>
#include <numeric>

namespace {

// The rows a long table drops (a new filling of the grid, the rows cut off its end) are freed
// on a worker thread: freeing the texts of 20,000 rows takes milliseconds that the window need
// not wait for. Nothing else holds those blocks; their texts are Qt strings, whose shared
// counts are atomic, so a text the program still holds a copy of stays as it is.
constexpr int kLignesLibereesAPart = 2000;
constexpr size_t kCellulesLibereesAPart = 20000;
void liberer(ModeleGrilleTable::Blocs&& blocs) {
    if (blocs.cellules.size() < kCellulesLibereesAPart) {
        blocs = {};
        return;
    }
    auto aLiberer = std::make_shared<ModeleGrilleTable::Blocs>(std::move(blocs));
    // Counted from now: memory given back meanwhile waits for this free to end.
    auto enCours = std::make_shared<LiberationEnCours>();
    QThreadPool::globalInstance()->start([aLiberer, enCours]() mutable {
        *aLiberer = {};
        enCours.reset();
    });
}

Qt::Alignment alignementQt(int code) {
    if (code < 0 || code > 8) return Qt::AlignLeft | Qt::AlignVCenter;
    static const Qt::Alignment h[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment v[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[code / 3] | v[code % 3];
}

template <typename T>
const T* chercher(const std::vector<std::pair<int, T>>& v, int c) {
    for (const auto& p : v)
        if (p.first == c) return &p.second;
    return nullptr;
}

template <typename T>
void poser(std::vector<std::pair<int, T>>& v, int c, const T& valeur) {
    for (auto& p : v)
        if (p.first == c) { p.second = valeur; return; }
    v.emplace_back(c, valeur);
}

// A text that reads wholly as a number (blanks around it allowed).
bool estNombre(const QString& t, double& v) {
    bool ok = false;
    v = t.trimmed().toDouble(&ok);
    return ok;
}

// The sort form made the general way: accents taken off, then the case folded, "_" made 1.
QString formeGenerale(const QString& texte) {
    QString f = texte;
    if (std::any_of(texte.cbegin(), texte.cend(), [](QChar c) { return c.unicode() >= 192 && c.unicode() <= 252; }))
        Supprimer_Accents(f);
    f = std::move(f).toCaseFolded();
    f.replace(u'_', QChar(1));
    return f;
}

// Each of those steps changes a character alone, whatever its neighbours: the form of a text
// is the forms of its characters put together. The forms of the characters of the common
// scripts and signs (those of the Windows code page among them) are made once, the general
// way; kAutre marks a character whose form is not one character.
constexpr char16_t kAutre = 0xFFFF;
constexpr char16_t kCaracteresTables = 0x2200;
const std::array<char16_t, kCaracteresTables>& formesCaracteres() {
    static const std::array<char16_t, kCaracteresTables> formes = [] {
        std::array<char16_t, kCaracteresTables> f{};
        for (char16_t u = 0; u < kCaracteresTables; ++u) {
            const QString un = formeGenerale(QString(QChar(u)));
            f[u] = un.size() == 1 && un[0].unicode() != kAutre ? un[0].unicode() : kAutre;
        }
        return f;
    }();
    return formes;
}

}  // namespace

bool Forme_Tri_Texte_Autre(const QString& texte, QString& forme) {
    // Texts of the common scripts (ASCII, accented letters, typographic quotes and dashes...):
    // the forms of their characters in one pass, nothing made when that changes nothing.
    const auto& formes = formesCaracteres();
    bool change = false;
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u >= kCaracteresTables || formes[u] == kAutre) {
            QString f = formeGenerale(texte);
            if (f == texte) return false;
            forme = std::move(f);
            return true;
        }
        change |= formes[u] != u;
    }
    if (!change) return false;
    QString f(texte.size(), Qt::Uninitialized);
    QChar* d = f.data();
    for (qsizetype i = 0; i < texte.size(); ++i) d[i] = QChar(formes[texte[i].unicode()]);
    forme = std::move(f);
    return true;
}

QString Forme_Tri_Texte(const QString& texte) {
    QString forme;
    return Forme_Tri_Texte_Autre(texte, forme) ? forme : texte;
}

namespace {

// One cell as a sort compares it: its text (in place: the grid does not change during a sort),
// its sort form and its number. `debut` holds the eight characters of the form that follow
// the prefix every form of its column shares, packed so that the integers compare as the
// characters do (code unit by code unit, as QString::compare does; 0 past the end, which
// sorts a form before its longer ones): two forms whose packed characters differ are ordered
// by them alone, most of a sort's comparisons. The form of a text of the common scripts is
// never made: its characters are read through the table of their forms; only a text holding
// other characters has its form made.
struct CleTri {
    const QString* texte = nullptr;
    double nombre = 0;
    bool estNombre = false;
    bool simple = false;   // every character's form is one character of the table
    QString forme;         // made when not simple
    quint64 debut[2] = {0, 0};
    qsizetype suite = 0;   // where the characters after those of `debut` begin

    qsizetype longueur() const { return simple ? texte->size() : forme.size(); }
    char16_t caractere(const std::array<char16_t, kCaracteresTables>& formes, qsizetype i) const {
        return simple ? formes[texte->at(i).unicode()] : forme.at(i).unicode();
    }
};

// How many first characters the form of `k` shares with that of `premiere`, at most `n`.
qsizetype communs(const CleTri& k, const CleTri& premiere, qsizetype n) {
    const auto& formes = formesCaracteres();
    n = std::min(n, k.longueur());
    qsizetype j = 0;
    if (k.simple && premiere.simple) {
        const char16_t* x = reinterpret_cast<const char16_t*>(k.texte->constData());
        const char16_t* y = reinterpret_cast<const char16_t*>(premiere.texte->constData());
        while (j < n && (x[j] == y[j] || formes[x[j]] == formes[y[j]])) ++j;
    } else {
        while (j < n && k.caractere(formes, j) == premiere.caractere(formes, j)) ++j;
    }
    return j;
}

// Four characters of the form of `k` from `p` (0 past its end), packed as `debut` is.
quint64 quatreCaracteres(const CleTri& k, qsizetype p) {
    const auto& formes = formesCaracteres();
    const qsizetype n = k.longueur();
    quint64 r = 0;
    for (qsizetype i = p; i < p + 4; ++i) r = r << 16 | (i < n ? k.caractere(formes, i) : 0);
    return r;
}

void empaqueterDebut(CleTri& k, qsizetype prefixe) {
    k.suite = prefixe + 8;
    k.debut[0] = quatreCaracteres(k, prefixe);
    k.debut[1] = quatreCaracteres(k, prefixe + 4);
}

// Whether the form of every character of `t` is one character of the table. The characters
// of plain ASCII are (checked once, on the table): four of them at a time.
bool formesSimples(const QString& t, const std::array<char16_t, kCaracteresTables>& formes) {
    static const bool asciiSimple = std::none_of(formes.begin(), formes.begin() + 128, [](char16_t f) { return f == kAutre; });
    const auto simple = [&](char16_t u) { return u < kCaracteresTables && formes[u] != kAutre; };
    const char16_t* p = reinterpret_cast<const char16_t*>(t.constData());
    const qsizetype n = t.size();
    qsizetype i = 0;
    if (asciiSimple)
        for (; n - i >= 4; i += 4) {
            quint64 quatre;
            std::memcpy(&quatre, p + i, sizeof quatre);
            if ((quatre & 0xFF80FF80FF80FF80ull) != 0 && !(simple(p[i]) && simple(p[i + 1]) && simple(p[i + 2]) && simple(p[i + 3])))
                return false;
        }
    for (; i < n; ++i)
        if (!simple(p[i])) return false;
    return true;
}

CleTri cleTri(const QString& t, int code) {
    CleTri k;
    k.texte = &t;
    if (code == 3 || code == 4) k.nombre = Val(t);
    else if (code == 1 || code == 2) k.estNombre = estNombre(t, k.nombre);
    if (code != 3 && code != 4 && code != 7 && code != 8) {
        const auto& formes = formesCaracteres();
        k.simple = formesSimples(t, formes);
        if (!k.simple) k.forme = Forme_Tri_Texte(t);
    }
    return k;
}

int comparer(const CleTri& a, const CleTri& b, int code) {
    switch (code) {
    case 1:
    case 2:
        if (a.estNombre && b.estNombre) return a.nombre < b.nombre ? -1 : a.nombre > b.nombre ? 1 : 0;
        break;
    case 3:
    case 4:
        return a.nombre < b.nombre ? -1 : a.nombre > b.nombre ? 1 : 0;
    case 7:
    case 8:
        return a.texte->compare(*b.texte, Qt::CaseSensitive);
    default:
        break;
    }
    // (Compared member by member: as arrays the comparison is a call to memcmp.)
    if (a.debut[0] != b.debut[0]) return a.debut[0] < b.debut[0] ? -1 : 1;
    if (a.debut[1] != b.debut[1]) return a.debut[1] < b.debut[1] ? -1 : 1;
    // The forms character by character, a shorter one first, as QString::compare orders them,
    // from the first character after the shared prefix and the packed ones (all equal before).
    const auto& formes = formesCaracteres();
    const qsizetype la = a.longueur(), lb = b.longueur(), n = std::min(la, lb);
    if (a.simple && b.simple) {
        // Equal characters have equal forms: the texts' runs of equal characters (the long
        // beginnings names share) are passed four at a time, only the characters that differ
        // go through the table of forms.
        const char16_t* x = reinterpret_cast<const char16_t*>(a.texte->constData());
        const char16_t* y = reinterpret_cast<const char16_t*>(b.texte->constData());
        qsizetype i = a.suite;
        while (i < n) {
            if (n - i >= 4 && std::memcmp(x + i, y + i, 4 * sizeof(char16_t)) == 0) {
                i += 4;
                continue;
            }
            for (const qsizetype fin = std::min(n, i + 4); i < fin; ++i)
                if (x[i] != y[i])
                    if (const char16_t u = formes[x[i]], v = formes[y[i]]; u != v) return u < v ? -1 : 1;
        }
    } else {
        for (qsizetype i = a.suite; i < n; ++i)
            if (const char16_t u = a.caractere(formes, i), v = b.caractere(formes, i); u != v) return u < v ? -1 : 1;
    }
    if (la != lb) return la < lb ? -1 : 1;
    return a.texte->compare(*b.texte);
}

}  // namespace

// --- model ---------------------------------------------------------------------------------

int ModeleGrilleTable::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return std::max(0, int(lignes_.size()) - fixes_);
}

const std::vector<std::pair<int, QColor>>& ModeleGrilleTable::Attributs::couleurs() const {
    static const std::vector<std::pair<int, QColor>> aucune;
    return formats ? formats->couleurs : aucune;
}

const std::vector<std::pair<int, int>>& ModeleGrilleTable::Attributs::alignements() const {
    static const std::vector<std::pair<int, int>> aucun;
    return formats ? formats->alignements : aucun;
}

ModeleGrilleTable::Attributs::Formats& ModeleGrilleTable::Attributs::formatsAEcrire() {
    if (!formats) formats = std::make_unique<Formats>();
    return *formats;
}

int ModeleGrilleTable::nouveauBloc() {
    if (!libres_.empty()) {
        const int b = libres_.back();
        libres_.pop_back();
        return b;
    }
    const int b = int(blocs_.attributs.size());
    blocs_.cellules.resize(blocs_.cellules.size() + size_t(cols_));
    blocs_.attributs.emplace_back();
    return b;
}

void ModeleGrilleTable::rendreBloc(int b) {
    QString* t = blocs_.cellules.data() + size_t(b) * size_t(cols_);
    std::fill(t, t + cols_, QString());
    blocs_.attributs[size_t(b)] = {};
    libres_.push_back(b);
}

ModeleGrilleTable::Blocs ModeleGrilleTable::garderPremieres(int n, size_t plus) {
    n = std::clamp(n, 0, int(lignes_.size()));
    Blocs nouveaux;
    nouveaux.cellules.reserve((size_t(n) + plus) * size_t(cols_));
    nouveaux.attributs.reserve(size_t(n) + plus);
    for (int r = 0; r < n; ++r) {
        QString* t = textes(r);
        std::move(t, t + cols_, std::back_inserter(nouveaux.cellules));
        nouveaux.attributs.push_back(std::move(attributs(r)));
    }
    lignes_.resize(size_t(n));
    std::iota(lignes_.begin(), lignes_.end(), 0);
    libres_.clear();
    std::swap(blocs_, nouveaux);
    return nouveaux;
}

void ModeleGrilleTable::ajouterLigne(std::span<QString> textes) {
    const size_t n = std::min(textes.size(), size_t(cols_));
    std::move(textes.begin(), textes.begin() + qsizetype(n), std::back_inserter(blocs_.cellules));
    blocs_.cellules.resize(blocs_.cellules.size() + (size_t(cols_) - n));
    lignes_.push_back(int(blocs_.attributs.size()));
    blocs_.attributs.emplace_back();
}

int ModeleGrilleTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant ModeleGrilleTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const size_t r = size_t(index.row() + fixes_);
    const int c = index.column();
    if (r >= lignes_.size() || c < 0 || c >= cols_) return {};
    const Attributs& l = attributs(int(r));
    switch (role) {
    case Qt::DisplayRole:
        return textes(int(r))[c];
    case Qt::ForegroundRole:
        if (const QColor* k = chercher(l.couleurs(), c)) return *k;
        if (size_t(c) < couleursColonnes_.size() && couleursColonnes_[size_t(c)].isValid()) return couleursColonnes_[size_t(c)];
        return {};
    case Qt::TextAlignmentRole:
        if (const int* a = chercher(l.alignements(), c)) return int(alignementQt(*a));
        if (size_t(c) < alignementsColonnes_.size()) return int(alignementQt(alignementsColonnes_[size_t(c)]));
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ModeleGrilleTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= cols_) return {};
    const bool titres = fixes_ > 0 && !lignes_.empty();
    switch (role) {
    case Qt::DisplayRole:
        return titres ? textes(0)[section] : QString();
    case Qt::ForegroundRole:
        if (titres)
            if (const QColor* k = chercher(attributs(0).couleurs(), section)) return *k;
        if (size_t(section) < couleursTitres_.size() && couleursTitres_[size_t(section)].isValid()) return couleursTitres_[size_t(section)];
        return {};
    case Qt::BackgroundRole:
        return fondFixe_.isValid() ? QVariant(fondFixe_) : QVariant();
    case Qt::TextAlignmentRole:
        if (titres)
            if (const int* a = chercher(attributs(0).alignements(), section)) return int(alignementQt(*a));
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    default:
        return {};
    }
}

// --- grid ----------------------------------------------------------------------------------

GrilleTable::GrilleTable(QWidget* parent) : QTableView(parent), modele_(new ModeleGrilleTable(this)) {
    setModel(modele_);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { suivreVue(); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { suivreVue(); });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int c) {
        mouseRow_ = 0;
        mouseCol_ = c;
        emit DblClick();
    });
}

int GrilleTable::Rows() const { return int(modele_->lignes_.size()); }

void GrilleTable::setRows(int n) {
    n = std::max(0, n);
    const int avant = Rows();
    if (n == avant) return;
    ++version_;
    const int fixes = modele_->fixes_;
    if (n > avant) {
        const int premier = std::max(0, avant - fixes), dernier = n - fixes - 1;
        const bool visible = dernier >= premier;
        if (visible) modele_->beginInsertRows({}, premier, dernier);
        modele_->lignes_.reserve(size_t(n));
        for (int r = avant; r < n; ++r) modele_->lignes_.push_back(modele_->nouveauBloc());
        if (visible) modele_->endInsertRows();
    } else {
        const int premier = std::max(0, n - fixes), dernier = avant - fixes - 1;
        const bool visible = dernier >= premier;
        if (visible) modele_->beginRemoveRows({}, premier, dernier);
        // Many rows dropped: the rows kept move to new blocks, the old ones go all at once;
        // a few: their blocks are emptied for the rows added next.
        if (avant - n >= kLignesLibereesAPart) {
            liberer(modele_->garderPremieres(n, 0));
        } else {
            for (int r = n; r < avant; ++r) modele_->rendreBloc(modele_->lignes_[size_t(r)]);
            modele_->lignes_.resize(size_t(n));
        }
        if (visible) modele_->endRemoveRows();
    }
    row_ = std::clamp(row_, 0, std::max(0, n - 1));
    rowSel_ = std::clamp(rowSel_, 0, std::max(0, n - 1));
}

int GrilleTable::Cols() const { return modele_->cols_; }

void GrilleTable::setCols(int n) {
    n = std::max(0, n);
    if (n == modele_->cols_) return;
    ++version_;
    modele_->beginResetModel();
    // Each block takes the new width, its texts kept as far as they go.
    const int avant = modele_->cols_;
    TextesTable cellules(modele_->blocs_.attributs.size() * size_t(n));
    for (size_t b = 0; b < modele_->blocs_.attributs.size(); ++b)
        std::move(modele_->blocs_.cellules.begin() + qsizetype(b * size_t(avant)),
                  modele_->blocs_.cellules.begin() + qsizetype(b * size_t(avant) + size_t(std::min(avant, n))),
                  cellules.begin() + qsizetype(b * size_t(n)));
    modele_->blocs_.cellules.swap(cellules);
    modele_->cols_ = n;
    modele_->couleursColonnes_.resize(size_t(n));
    modele_->alignementsColonnes_.resize(size_t(n), 1);
    modele_->couleursTitres_.resize(size_t(n));
    modele_->endResetModel();
    col_ = std::clamp(col_, 0, std::max(0, n - 1));
    colSel_ = std::clamp(colSel_, 0, std::max(0, n - 1));
}

int GrilleTable::FixedRows() const { return modele_->fixes_; }

void GrilleTable::setFixedRows(int n) {
    n = std::clamp(n, 0, 1);
    if (n == modele_->fixes_) return;
    ++version_;
    modele_->beginResetModel();
    modele_->fixes_ = n;
    modele_->endResetModel();
    horizontalHeader()->setVisible(n > 0);
}

void GrilleTable::setRow(int r) {
    if (r < 0 || r >= Rows()) return;
    row_ = rowSel_ = r;
    colSel_ = col_;
    montrerSelection();
}

void GrilleTable::setCol(int c) {
    if (c < 0 || c >= Cols()) return;
    col_ = colSel_ = c;
    rowSel_ = row_;
    montrerSelection();
}

void GrilleTable::setRowSel(int r) {
    rowSel_ = std::clamp(r, 0, std::max(0, Rows() - 1));
    montrerSelection();
}

void GrilleTable::setColSel(int c) {
    colSel_ = std::clamp(c, 0, std::max(0, Cols() - 1));
    montrerSelection();
}

int GrilleTable::TopRow() const {
    const int r = rowAt(0);
    return r < 0 ? modele_->fixes_ : r + modele_->fixes_;
}

void GrilleTable::setTopRow(int r) {
    const QModelIndex i = indexDe(r, std::clamp(col_, 0, std::max(0, Cols() - 1)));
    if (!i.isValid()) return;
    // Scrolled to the row without moving sideways.
    const int x = horizontalScrollBar()->value();
    scrollTo(i, QAbstractItemView::PositionAtTop);
    horizontalScrollBar()->setValue(x);
}

QModelIndex GrilleTable::indexDe(int r, int c) const {
    const int m = r - modele_->fixes_;
    if (m < 0 || m >= modele_->rowCount() || c < 0 || c >= Cols()) return {};
    return modele_->index(m, c);
}

void GrilleTable::montrerSelection() {
    parCode_ = true;
    QItemSelectionModel* s = selectionModel();
    const QModelIndex courant = indexDe(row_, col_);
    if (!courant.isValid()) {
        s->clearSelection();
        s->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        s->setCurrentIndex(courant, QItemSelectionModel::NoUpdate);
        const int f = modele_->fixes_;
        const int r1 = std::max(std::min(row_, rowSel_), f), r2 = std::max(row_, rowSel_);
        const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
        const QModelIndex a = indexDe(r1, c1), b = indexDe(r2, c2);
        if (a.isValid() && b.isValid()) s->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
        else s->select(courant, QItemSelectionModel::ClearAndSelect);
    }
    parCode_ = false;
}

void GrilleTable::suivreVue() {
    if (parCode_) return;
    const QModelIndex courant = selectionModel()->currentIndex();
    if (!courant.isValid()) return;
    const int f = modele_->fixes_;
    row_ = courant.row() + f;
    col_ = courant.column();
    rowSel_ = row_;
    colSel_ = col_;
    const QItemSelection sel = selectionModel()->selection();
    for (const QItemSelectionRange& plage : sel) {
        if (!plage.contains(courant)) continue;
        rowSel_ = (plage.top() == courant.row() ? plage.bottom() : plage.top()) + f;
        colSel_ = (plage.left() == courant.column() ? plage.right() : plage.left());
        break;
    }
}

QString GrilleTable::TextMatrix(int r, int c) const {
    if (r < 0 || r >= Rows() || c < 0 || c >= Cols()) return QString();
    return modele_->textes(r)[c];
}

void GrilleTable::setTextMatrix(int r, int c, const QString& texte) { setTextMatrix(r, c, QString(texte)); }

void GrilleTable::setTextMatrix(int r, int c, QString&& texte) {
    if (r < 0 || r >= Rows() || c < 0 || c >= Cols()) return;
    modele_->textes(r)[c] = std::move(texte);
    ++version_;
    if (r < modele_->fixes_) emit modele_->headerDataChanged(Qt::Horizontal, c, c);
    else if (redraw_) {
        const QModelIndex i = indexDe(r, c);
        emit modele_->dataChanged(i, i, {Qt::DisplayRole});
    }
}

std::span<const QString> GrilleTable::Ligne(int r) const {
    if (r < 0 || r >= Rows()) return {};
    return {modele_->textes(r), size_t(Cols())};
}

int GrilleTable::IdLigne(int r) const {
    if (r < 0 || r >= Rows()) return -1;
    return modele_->lignes_[size_t(r)];
}

std::vector<int> GrilleTable::LignesEnPlace() const {
    const std::vector<int>& l = modele_->lignes_;
    std::vector<int> ligneDuBloc(modele_->blocs_.attributs.size(), -1);
    for (size_t r = 0; r < l.size(); ++r) ligneDuBloc[size_t(l[r])] = int(r);
    std::vector<int> ordre;
    ordre.reserve(l.size());
    for (const int r : ligneDuBloc)
        if (r >= 0) ordre.push_back(r);
    return ordre;
}

double GrilleTable::ColWidth(int c) const {
    if (c < 0 || c >= Cols()) return 0;
    return isColumnHidden(c) ? 0 : PixelsEnTwips(columnWidth(c));
}

void GrilleTable::setColWidth(int c, double twips) {
    if (c < 0 || c >= Cols()) return;
    const int px = int(TwipsEnPixels(std::max(0.0, twips)) + 0.5);
    setColumnHidden(c, px == 0);
    if (px > 0) setColumnWidth(c, px);
}

QColor GrilleTable::CellForeColor() const {
    if (row_ < 0 || row_ >= Rows()) return QColor(Qt::black);
    const QModelIndex i = indexDe(row_, col_);
    const QVariant v = i.isValid() ? modele_->data(i, Qt::ForegroundRole) : modele_->headerData(col_, Qt::Horizontal, Qt::ForegroundRole);
    return v.isValid() ? v.value<QColor>() : QColor(Qt::black);
}

void GrilleTable::setCellForeColor(const QColor& couleur) {
    if (row_ < 0 || row_ >= Rows() || col_ < 0 || col_ >= Cols()) return;
    poser(modele_->attributs(row_).formatsAEcrire().couleurs, col_, couleur);
    if (row_ < modele_->fixes_) emit modele_->headerDataChanged(Qt::Horizontal, col_, col_);
}

void GrilleTable::setColForeColor(int c, const QColor& couleur) {
    if (c < 0 || c >= Cols()) return;
    modele_->couleursColonnes_[size_t(c)] = couleur;
}

void GrilleTable::setBackColorFixed(const QColor& c) {
    fondFixe_ = c;
    modele_->fondFixe_ = c;
    // The title row's background is also the header's own palette. The header view gives each
    // section it paints the model's background (BackgroundRole): a colour its palette lacks
    // makes a new palette at every paint, and the style, which keys the pictures it keeps of a
    // section (QPixmapCache) by the palette, then keeps a new picture at every paint of every
    // section, none ever used again: about 0.18 MB for each opening of the substance window.
    // The same colour already in the palette makes none.
    QPalette p;
    if (c.isValid()) {
        p = horizontalHeader()->palette();
        p.setColor(QPalette::Button, c);
        p.setColor(QPalette::Window, c);
    }
    horizontalHeader()->setPalette(p);
    emit modele_->headerDataChanged(Qt::Horizontal, 0, std::max(0, Cols() - 1));
}

void GrilleTable::setFixedForeColor(int c, const QColor& couleur) {
    if (c < 0 || c >= Cols()) return;
    modele_->couleursTitres_[size_t(c)] = couleur;
    emit modele_->headerDataChanged(Qt::Horizontal, c, c);
}

int GrilleTable::CellAlignment() const {
    if (row_ < 0 || row_ >= Rows() || col_ < 0 || col_ >= Cols()) return 1;
    if (const int* a = chercher(modele_->attributs(row_).alignements(), col_)) return *a;
    return row_ < modele_->fixes_ ? 4 : modele_->alignementsColonnes_[size_t(col_)];
}

void GrilleTable::setCellAlignment(int code) {
    if (row_ < 0 || row_ >= Rows() || col_ < 0 || col_ >= Cols() || code < 0 || code > 9) return;
    poser(modele_->attributs(row_).formatsAEcrire().alignements, col_, code);
}

void GrilleTable::setColAlignment(int c, int code) {
    if (c < 0 || c >= Cols() || code < 0 || code > 9) return;
    modele_->alignementsColonnes_[size_t(c)] = code;
}

void GrilleTable::setSort(int code) {
    const int f = modele_->fixes_;
    const int r1 = std::max(std::min(row_, rowSel_), f), r2 = std::max(row_, rowSel_);
    if (r2 - r1 < 1 || code < 1 || code > 8) return;
    const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
    if (c1 < 0 || c2 >= Cols()) return;
    const bool descendant = code % 2 == 0;
    const int n = modele_->rowCount();
    // Keys computed once per row, not at every comparison, the keys of a row side by side in
    // one vector for every row; a long block's keys made, and packed, in parts side by side
    // (each part only reads the rows and writes its own keys). The first row's keys are made
    // first: beside its keys, each part finds how many first characters its forms share with
    // that row's (the prefix every form of a column shares is the least of those).
    const size_t m = size_t(c2 - c1 + 1);
    const qsizetype lignesBloc = r2 - r1 + 1;
    constexpr qsizetype kLignesParPartie = 1024;
    const bool texte = code != 3 && code != 4 && code != 7 && code != 8;
    // The rows of the block are sorted as small places holding, for the text codes, the packed
    // first characters of their first key, and the eight after them (names often share more
    // than eight): most comparisons read those alone, side by side in memory, without going to
    // the keys.
    struct Place {
        quint64 debut[4];
        int ligne;   // in the block
    };
    // The keys, the places and the merge's second vector of places in one working block.
    BlocDeTravail travail(size_t(lignesBloc) * (m * sizeof(CleTri) + 2 * sizeof(Place)) + 256);
    std::pmr::vector<CleTri> cles(size_t(lignesBloc) * m, travail.ressource());
    std::vector<qsizetype> prefixes(m, 0);
    for (size_t i = 0; i < m; ++i) {
        cles[i] = cleTri(modele_->textes(r1)[c1 + int(i)], code);
        if (texte) prefixes[i] = cles[i].longueur();
    }
    // The keys of rows [de, a) but the first, and in `communes` (per column, from what it
    // holds) the least of the numbers of first characters their forms share with the first
    // row's.
    const auto faireCles = [&](qsizetype de, qsizetype a, std::vector<qsizetype>& communes) {
        for (qsizetype j = std::max<qsizetype>(de, 1); j < a; ++j) {
            // The cells of the rows a few ahead asked of the memory now (the rows lie apart in
            // the grid, each cell and its characters in a line of memory of its own).
            if (j + 8 < a) __builtin_prefetch(modele_->textes(r1 + int(j) + 8) + c1);
            if (j + 4 < a) __builtin_prefetch(modele_->textes(r1 + int(j) + 4)[c1].constData());
            for (size_t i = 0; i < m; ++i) {
                CleTri& k = cles[size_t(j) * m + i];
                k = cleTri(modele_->textes(r1 + int(j))[c1 + int(i)], code);
                if (texte && communes[i] > 0) communes[i] = communs(k, cles[i], communes[i]);
            }
        }
    };
    // A few rows spread over the block looked at first: where one of them begins otherwise
    // than the first row (names, most often), the column's forms share no prefix, known before
    // the keys are made; when that is known of every column, the keys are made by the parts
    // that sort them, in the same work. Otherwise the keys are made first, in a work of their
    // own.
    if (texte)
        for (qsizetype s = 1; s <= 8; ++s) {
            const qsizetype j = std::min(lignesBloc * s / 8, lignesBloc - 1);
            for (size_t i = 0; i < m && j > 0; ++i)
                if (prefixes[i] > 0) prefixes[i] = communs(cleTri(modele_->textes(r1 + int(j))[c1 + int(i)], code), cles[i], prefixes[i]);
        }
    const bool sansPrefixe = std::all_of(prefixes.begin(), prefixes.end(), [](qsizetype p) { return p == 0; });
    if (!sansPrefixe) {
        std::mutex verrou;
        En_Parallele_Tranches(lignesBloc, kLignesParPartie, [&](qsizetype de, qsizetype a) {
            std::vector<qsizetype> communes(prefixes);
            faireCles(de, a, communes);
            const std::lock_guard l(verrou);
            for (size_t i = 0; i < m; ++i) prefixes[i] = std::min(prefixes[i], communes[i]);
        });
    }
    // (The generic codes order numbers as numbers first: their characters decide nothing
    // alone.) The keys are packed and the places made in parts, each part on the thread that
    // sorts it (its keys made there too when no prefix is shared).
    const bool parDebut = code == 5 || code == 6;
    std::pmr::vector<Place> places(static_cast<size_t>(lignesBloc), travail.ressource());
    const auto preparer = [&](size_t de, size_t a) {
        if (sansPrefixe) {
            std::vector<qsizetype> aucun(m, 0);
            faireCles(qsizetype(de), qsizetype(a), aucun);
        }
        for (size_t j = de; j < a; ++j) {
            if (texte)
                for (size_t i = 0; i < m; ++i) empaqueterDebut(cles[j * m + i], prefixes[i]);
            const CleTri& k = cles[j * m];
            if (parDebut) places[j] = {{k.debut[0], k.debut[1], quatreCaracteres(k, k.suite), quatreCaracteres(k, k.suite + 4)}, int(j)};
            else places[j] = {{0, 0, 0, 0}, int(j)};
        }
    };
    const auto avant = [&](const Place& a, const Place& b) {
        for (int i = 0; i < 4; ++i)
            if (a.debut[i] != b.debut[i]) return (a.debut[i] < b.debut[i]) != descendant;
        const CleTri* ka = cles.data() + size_t(a.ligne) * m;
        const CleTri* kb = cles.data() + size_t(b.ligne) * m;
        for (size_t i = 0; i < m; ++i) {
            const int k = comparer(ka[i], kb[i], code);
            if (k != 0) return descendant ? k > 0 : k < 0;
        }
        return false;
    };
    // The generic codes compare numbers as numbers and other texts as texts: with both in a
    // column the order is not transitive ("2" < "10" < "1x" < "2"), and only the one merge
    // sort gives the order rows have always got. The other codes order transitively, and a
    // long block is sorted in parts side by side, to the same order.
    if (code == 1 || code == 2) {
        En_Parallele_Tranches(lignesBloc, kLignesParPartie, [&](qsizetype de, qsizetype a) { preparer(size_t(de), size_t(a)); });
        std::stable_sort(places.begin(), places.end(), avant);
    } else {
        Trier_Stable_En_Parallele(places, avant, kLignesParPartie, preparer);
    }
    std::vector<int> ordre(static_cast<size_t>(n));
    std::iota(ordre.begin(), ordre.end(), 0);
    for (size_t j = 0; j < places.size(); ++j) ordre[size_t(r1 - f) + j] = r1 - f + places[j].ligne;
    Reordonner(ordre);
}

void GrilleTable::Reordonner(const std::vector<int>& ordre) {
    const int f = modele_->fixes_;
    const int n = modele_->rowCount();
    if (int(ordre.size()) != n) return;
    std::vector<char> vu(size_t(n), 0);
    for (int i : ordre) {
        if (i < 0 || i >= n || vu[size_t(i)]) return;
        vu[size_t(i)] = 1;
    }
    // The selection is put back from Row/Col/RowSel/ColSel once the rows have moved
    // (montrerSelection): the selection model is not made to follow each selected row of a
    // long block through the move (one persistent index per row, most of a sort's time).
    ++version_;
    parCode_ = true;
    selectionModel()->clearSelection();
    parCode_ = false;
    emit modele_->layoutAboutToBeChanged();
    // Rows move by their block numbers; their texts stay where they are.
    auto& l = modele_->lignes_;
    std::vector<int> nouvelles;
    nouvelles.reserve(size_t(n));
    for (int i : ordre) nouvelles.push_back(l[size_t(i + f)]);
    std::copy(nouvelles.begin(), nouvelles.end(), l.begin() + f);
    emit modele_->layoutChanged();
    montrerSelection();
}

void GrilleTable::setRedraw(bool actif) {
    if (actif == redraw_) return;
    redraw_ = actif;
    setUpdatesEnabled(actif);
    if (actif) {
        // Texts set while drawing was off are shown now, in one go.
        if (modele_->rowCount() > 0 && Cols() > 0)
            emit modele_->dataChanged(modele_->index(0, 0), modele_->index(modele_->rowCount() - 1, Cols() - 1));
        viewport()->update();
    }
}

void GrilleTable::Clear() {
    ++version_;
    for (QString& t : modele_->blocs_.cellules) t.clear();
    if (modele_->rowCount() > 0 && Cols() > 0)
        emit modele_->dataChanged(modele_->index(0, 0), modele_->index(modele_->rowCount() - 1, Cols() - 1));
    emit modele_->headerDataChanged(Qt::Horizontal, 0, std::max(0, Cols() - 1));
}

void GrilleTable::RemoveItem(int r) {
    const int f = modele_->fixes_;
    if (r < f || r >= Rows()) return;
    ++version_;
    modele_->beginRemoveRows({}, r - f, r - f);
    const int b = modele_->lignes_[size_t(r)];
    modele_->lignes_.erase(modele_->lignes_.begin() + r);
    modele_->rendreBloc(b);
    modele_->endRemoveRows();
    row_ = std::clamp(row_, 0, std::max(0, Rows() - 1));
    rowSel_ = std::clamp(rowSel_, 0, std::max(0, Rows() - 1));
}

void GrilleTable::AddItem(const QString& ligne, int r) {
    const int f = modele_->fixes_;
    if (Rows() < f) setRows(f);
    const int ou = (r < f || r > Rows()) ? Rows() : r;
    const QStringList cellules = ligne.split(QLatin1Char('\t'));
    ++version_;
    modele_->beginInsertRows({}, ou - f, ou - f);
    const int b = modele_->nouveauBloc();
    QString* t = modele_->blocs_.cellules.data() + size_t(b) * size_t(Cols());
    for (int c = 0; c < cellules.size() && c < Cols(); ++c) t[c] = cellules[c];
    modele_->lignes_.insert(modele_->lignes_.begin() + ou, b);
    modele_->endInsertRows();
}

void GrilleTable::Remplir(std::vector<QString>&& cellules, int colonnes) {
    TextesTable textes;
    textes.reserve(cellules.size() + size_t(std::max(colonnes, 0)));
    std::move(cellules.begin(), cellules.end(), std::back_inserter(textes));
    cellules.clear();
    Remplir(std::move(textes), colonnes);
}

void GrilleTable::Remplir(TextesTable&& cellules, int colonnes) {
    const int f = modele_->fixes_;
    const size_t lignes = colonnes > 0 ? (cellules.size() + size_t(colonnes) - 1) / size_t(colonnes) : 0;
    ++version_;
    modele_->beginResetModel();
    ModeleGrilleTable::Blocs anciens;
    if (colonnes != Cols() || colonnes <= 0) {
        anciens = modele_->garderPremieres(f, lignes);
        for (size_t i = 0; i < lignes; ++i) {
            const size_t debut = i * size_t(colonnes);
            modele_->ajouterLigne(std::span<QString>(cellules).subspan(debut, std::min(size_t(colonnes), cellules.size() - debut)));
        }
    } else {
        // The texts taken as they are, as the blocks 0 to lignes - 1; the fixed rows' blocks
        // put after them.
        cellules.resize(lignes * size_t(colonnes));
        ModeleGrilleTable::Blocs nouveaux;
        nouveaux.cellules = std::move(cellules);
        nouveaux.attributs.resize(lignes);
        const int gardees = std::min(f, Rows());
        std::vector<int> ordre;
        ordre.reserve(lignes + size_t(gardees));
        for (int r = 0; r < gardees; ++r) {
            QString* t = modele_->textes(r);
            std::move(t, t + colonnes, std::back_inserter(nouveaux.cellules));
            nouveaux.attributs.push_back(std::move(modele_->attributs(r)));
            ordre.push_back(int(lignes) + r);
        }
        for (size_t i = 0; i < lignes; ++i) ordre.push_back(int(i));
        anciens = std::exchange(modele_->blocs_, std::move(nouveaux));
        modele_->lignes_ = std::move(ordre);
        modele_->libres_.clear();
    }
    cellules.clear();
    liberer(std::move(anciens));
    modele_->endResetModel();
    row_ = std::clamp(row_, 0, std::max(0, Rows() - 1));
    rowSel_ = std::clamp(rowSel_, 0, std::max(0, Rows() - 1));
}

void GrilleTable::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    const int r = rowAt(p.y()), c = columnAt(p.x());
    mouseRow_ = r < 0 ? -1 : r + modele_->fixes_;
    mouseCol_ = c;
    const int bouton = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : e->button() == Qt::MiddleButton ? 4 : 0;
    // The right button does not move the selection: it only raises MouseDown (context menus).
    clicEnCours_ = bouton == 1;
    if (bouton != 2) QTableView::mousePressEvent(e);
    emit MouseDown(bouton, p.x(), p.y());
}

void GrilleTable::mouseReleaseEvent(QMouseEvent* e) {
    QTableView::mouseReleaseEvent(e);
    if (clicEnCours_ && e->button() == Qt::LeftButton) {
        clicEnCours_ = false;
        emit Click();
    }
}

void GrilleTable::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    const int r = rowAt(p.y()), c = columnAt(p.x());
    mouseRow_ = r < 0 ? -1 : r + modele_->fixes_;
    mouseCol_ = c;
    QTableView::mouseDoubleClickEvent(e);
    emit DblClick();
}
