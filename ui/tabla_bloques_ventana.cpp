/*
 * Builds the blocks window: a read-only table with no selection, a check box for the compared
 * storms, and a copy button. Mostrar stores the storm, the kept storms and the title, enables the
 * check box only when storms are kept, and calls Rellenar. Rellenar fills the table from Celdas
 * with two decimals and widens the window if needed. Copiar asks Celdas for the cells as copied
 * (-1) and puts them on the clipboard as text and HTML. Toggling the check box refills from the
 * stored storms without another Mostrar.
 */
#include "tabla_bloques_ventana.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "tabla_bloques.h"

namespace pluvenco {
namespace {

QString DeTexto(const std::string& texto) { return QString::fromUtf8(texto.data(), texto.size()); }

}  // namespace

TablaBloquesVentana::TablaBloquesVentana(ConfiguracionRegional regional, QWidget* padre)
    : QWidget(padre, Qt::Window), regional_(std::move(regional)) {
    setObjectName(QStringLiteral("TablaBloques"));
    setWindowTitle(QStringLiteral("Tabla de bloques"));

    tabla_ = new QTableWidget(this);
    tabla_->setObjectName(QStringLiteral("Bloques"));
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->setSelectionMode(QAbstractItemView::NoSelection);
    tabla_->verticalHeader()->hide();

    // One copy command for the button, Ctrl+C and the table's context menu.
    accionCopiar_ = new QAction(QStringLiteral("&Copiar"), this);
    accionCopiar_->setObjectName(QStringLiteral("CopiarTabla"));
    // With the window context, Ctrl+C works anywhere in this window, not only when the table has
    // focus. Adding the action to the window below is what registers the shortcut.
    accionCopiar_->setShortcut(QKeySequence::Copy);
    accionCopiar_->setShortcutContext(Qt::WindowShortcut);
    addAction(accionCopiar_);
    // With ActionsContextMenu, the table's actions become its right-click menu, so the same copy
    // action appears there.
    tabla_->setContextMenuPolicy(Qt::ActionsContextMenu);
    tabla_->addAction(accionCopiar_);
    connect(accionCopiar_, &QAction::triggered, this, &TablaBloquesVentana::Copiar);

    copiar_ = new QPushButton(QStringLiteral("&Copiar"), this);
    copiar_->setObjectName(QStringLiteral("Copiar"));
    copiar_->setAutoDefault(false);
    connect(copiar_, &QPushButton::clicked, this, &TablaBloquesVentana::Copiar);

    // The window has no dialog to close on Escape, so a shortcut on the window does it.
    auto* cerrar = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cerrar, &QShortcut::activated, this, &QWidget::close);

    verComparadas_ = new QCheckBox(QStringLiteral("&Mostrar las comparadas"), this);
    verComparadas_->setObjectName(QStringLiteral("VerComparadas"));
    verComparadas_->setToolTip(QStringLiteral("Las tormentas guardadas con «Comparar», al lado de la tabla"));
    verComparadas_->setChecked(true);
    // Checked by default but disabled until a Mostrar call brings kept storms.
    verComparadas_->setEnabled(false);
    connect(verComparadas_, &QCheckBox::toggled, this, [this] { Rellenar(); });

    auto* botones = new QHBoxLayout;
    botones->addWidget(verComparadas_);
    botones->addStretch();
    botones->addWidget(copiar_);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(tabla_);
    disposicion->addLayout(botones);

    // Fills the table from the default storm, so it starts with its header row and the copy
    // commands disabled.
    Mostrar(tormenta_);
    // Rellenar needs Celdas to return at least the header row, since it reads celdas.front().
    resize(tabla_->horizontalHeader()->length() + 40, 420);
}

void TablaBloquesVentana::Mostrar(const TormentaCalculada& tormenta, const QString& nombre) {
    Mostrar(tormenta, nombre, {});
}

void TablaBloquesVentana::Mostrar(const TormentaCalculada& tormenta, const QString& nombre,
                                  std::span<const TormentaComparada> guardadas) {
    tormenta_ = tormenta;
    // The kept storms are copied, so the span need not outlive the call.
    guardadas_.assign(guardadas.begin(), guardadas.end());
    setWindowTitle(nombre.isEmpty() ? QStringLiteral("Tabla de bloques")
                                    : QStringLiteral("Tabla de bloques: ") + nombre);
    verComparadas_->setEnabled(!guardadas_.empty());
    Rellenar();
}

std::vector<std::vector<std::string>> TablaBloquesVentana::Celdas(int decimales) const {
    // The choice follows the check box even while it is disabled. With no kept storms it stays
    // checked, so CeldasTablaComparada is called with an empty list.
    if (verComparadas_->isChecked()) return CeldasTablaComparada(tormenta_, guardadas_, regional_, decimales);
    return CeldasTabla(tormenta_, regional_, decimales);
}

void TablaBloquesVentana::Rellenar() {
    const auto celdas = Celdas(2);
    // The first row of the cells is the header. The columns are sized once,
    // after the whole table is in, not at every cell.
    tabla_->setUpdatesEnabled(false);
    tabla_->setColumnCount(static_cast<int>(celdas.front().size()));
    QStringList titulos;
    for (const std::string& titulo : celdas.front()) titulos << DeTexto(titulo);
    tabla_->setHorizontalHeaderLabels(titulos);
    // Each kept storm's columns name it in full when hovered.
    const int propias = static_cast<int>(TitulosTabla().size());
    for (int columna = propias; columna < tabla_->columnCount(); ++columna) {
        // The columns past the storm's own come two per kept storm, so column propias + k belongs
        // to storm k / 2. With 4 own columns, for example, columns 4 and 5 belong to the first
        // kept storm and 6 and 7 to the second.
        const TormentaComparada& t = guardadas_[static_cast<std::size_t>((columna - propias) / 2)];
        tabla_->horizontalHeaderItem(columna)->setToolTip(DeTexto(t.relacion + ", " + t.descripcion));
    }
    // The header row is not a table row: n rows of cells give n - 1 rows.
    tabla_->setRowCount(static_cast<int>(celdas.size()) - 1);
    for (std::size_t fila = 1; fila < celdas.size(); ++fila) {
        for (std::size_t columna = 0; columna < celdas[fila].size(); ++columna) {
            // setItem takes ownership of each new item and replaces the one that was in that cell.
            auto* celda = new QTableWidgetItem(DeTexto(celdas[fila][columna]));
            celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tabla_->setItem(static_cast<int>(fila) - 1, static_cast<int>(columna), celda);
        }
    }
    tabla_->resizeColumnsToContents();
    tabla_->setUpdatesEnabled(true);
    // Called after resizeColumnsToContents, because it measures the header's length as resized.
    Ensanchar();
    // Only a header row means no blocks, so both copy commands are disabled.
    const bool hayBloques = celdas.size() > 1;
    copiar_->setEnabled(hayBloques);
    accionCopiar_->setEnabled(hayBloques);
}

void TablaBloquesVentana::Ensanchar() {
    // Wide enough for every column where the screen has room: the kept
    // storms' columns are seen without scrolling.
    const int ancho = tabla_->horizontalHeader()->length() + tabla_->verticalScrollBar()->sizeHint().width() + 40;
    // The window is never narrowed here; one that is already wide enough keeps its width.
    if (ancho <= width()) return;
    const QScreen* pantalla = screen();
    const int cabe = pantalla ? pantalla->availableGeometry().width() - 40 : ancho;
    // The width is capped at the screen's available width minus 40. For example, needing 1500
    // pixels on a 1280-pixel screen, a 1000-pixel window grows to 1240. Without a screen there is
    // no cap.
    resize(std::max(width(), std::min(ancho, cabe)), height());
}

void TablaBloquesVentana::Copiar() {
    // With no blocks nothing is copied, and the clipboard keeps what it held.
    if (tormenta_.Bloques() <= 0) return;
    auto* datos = new QMimeData;
    // Uses the same check-box choice as the table, but unrounded rather than with the two decimals
    // shown.
    const auto celdas = Celdas(-1);
    datos->setText(DeTexto(TextoDeCeldas(celdas)));
    datos->setHtml(DeTexto(HtmlDeCeldas(celdas)));
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(datos);
}

}  // namespace pluvenco
