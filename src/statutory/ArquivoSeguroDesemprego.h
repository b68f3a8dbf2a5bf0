#pragma once

#include "statutory/ArquivoGRRF.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zuzaz {

// The unemployment-insurance request file in the "SD" layout: record 00 (header), one
// record 01 per dismissed worker (in the list's order) and record 99 (trailer with the
// count of requests); 300 positions each, CR LF after every line, Windows-1252, texts
// written with their accents. Built from the GRRF screen's worker list (company and
// workers as the GRRF file reads them). Every input is checked before the first byte;
// a refused file writes nothing.
class ArquivoSeguroDesemprego {
public:
    static constexpr int Largura = 300;

    ArquivoSeguroDesemprego(EmpresaGRRF empresa, std::vector<RescindidoGRRF> trabalhadores);

    // The file's path: the folder, the name typed and ".SD" ("C:\VELMO\ZUZAZ\SD\" +
    // "SEGDES_13122026" + ".SD"); a separator is put between a folder and the name
    // when the folder does not end with one.
    static QString caminho(const QString &pasta, const QString &nome);

    // The name proposed by the menu: "SEGDES_" + the date as day, month, four-digit year.
    static QString nomeProposto(const QDate &hoje);

    QStringList registros(QString *falha) const;
    bool grava(const QString &caminho, QString *erro) const;

    QString registro00(QString *falha) const;
    QString registro01(const RescindidoGRRF &t, QString *falha) const;
    QString registro99(int requerimentos) const;

private:
    EmpresaGRRF m_empresa;
    std::vector<RescindidoGRRF> m_trabalhadores;
};

// "Seguro Desemprego": creates the folder when missing, writes the file and tells the
// user the outcome ("Arquivo Gerado com sucesso...").
bool GravaArquivoSeguroDesemprego(const EmpresaGRRF &empresa, const std::vector<RescindidoGRRF> &trabalhadores,
                                  const QString &pasta, const QString &nome);

} // namespace zuzaz
