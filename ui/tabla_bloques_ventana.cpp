#include "tabla_bloques_ventana.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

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
    tabla_->setColumnCount(static_cast<int>(TitulosTabla().size()));
    QStringList titulos;
    for (const std::string& titulo : TitulosTabla()) titulos << DeTexto(titulo);
    tabla_->setHorizontalHeaderLabels(titulos);

    // One copy command for the button, Ctrl+C and the table's context menu.
    accionCopiar_ = new QAction(QStringLiteral("&Copiar"), this);
    accionCopiar_->setObjectName(QStringLiteral("CopiarTabla"));
    accionCopiar_->setShortcut(QKeySequence::Copy);
    accionCopiar_->setShortcutContext(Qt::WindowShortcut);
    addAction(accionCopiar_);
    tabla_->setContextMenuPolicy(Qt::ActionsContextMenu);
    tabla_->addAction(accionCopiar_);
    connect(accionCopiar_, &QAction::triggered, this, &TablaBloquesVentana::Copiar);

    copiar_ = new QPushButton(QStringLiteral("&Copiar"), this);
    copiar_->setObjectName(QStringLiteral("Copiar"));
    copiar_->setAutoDefault(false);
    connect(copiar_, &QPushButton::clicked, this, &TablaBloquesVentana::Copiar);

    auto* cerrar = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cerrar, &QShortcut::activated, this, &QWidget::close);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(copiar_);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(tabla_);
    disposicion->addLayout(botones);

    Mostrar(tormenta_);
    resize(tabla_->horizontalHeader()->length() + 40, 420);
}

void TablaBloquesVentana::Mostrar(const TormentaCalculada& tormenta, const QString& nombre) {
    tormenta_ = tormenta;
    setWindowTitle(nombre.isEmpty() ? QStringLiteral("Tabla de bloques")
                                    : QStringLiteral("Tabla de bloques: ") + nombre);
    const auto celdas = CeldasTabla(tormenta_, regional_, 2);
    // The first row of the cells is the header. The columns are sized once,
    // after the whole table is in, not at every cell.
    tabla_->setUpdatesEnabled(false);
    tabla_->setRowCount(static_cast<int>(celdas.size()) - 1);
    for (std::size_t fila = 1; fila < celdas.size(); ++fila) {
        for (std::size_t columna = 0; columna < celdas[fila].size(); ++columna) {
            auto* celda = new QTableWidgetItem(DeTexto(celdas[fila][columna]));
            celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tabla_->setItem(static_cast<int>(fila) - 1, static_cast<int>(columna), celda);
        }
    }
    tabla_->resizeColumnsToContents();
    tabla_->setUpdatesEnabled(true);
    const bool hayBloques = celdas.size() > 1;
    copiar_->setEnabled(hayBloques);
    accionCopiar_->setEnabled(hayBloques);
}

void TablaBloquesVentana::Copiar() {
    if (tormenta_.Bloques() <= 0) return;
    auto* datos = new QMimeData;
    datos->setText(DeTexto(TablaTexto(tormenta_, regional_)));
    datos->setHtml(DeTexto(TablaHtml(tormenta_, regional_)));
    QGuiApplication::clipboard()->setMimeData(datos);
}

}  // namespace pluvenco
