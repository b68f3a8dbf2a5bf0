#pragma once

#include <QDate>
#include <QString>

// The yearly vacation planning (FERIAS_PROG) of the session's company: a row per active
// employee and year with the acquisition period, the due date, the legal limit (after it
// the vacation is paid double) and the planned or taken enjoyment.
namespace zuzaz {

namespace db { class Connection; }

// The dates of a planning row.
struct DatasProgramacao {
    QDate iniAqu, fimAqu, vencto, limite, inicio, fim;
    int status = 0;  // 9: taken (a receipt of the year)
};

// The latest receipt of an employee (by INIG01), as the planning reads it.
struct UltimoRecibo {
    QDate iniAqu, fimAqu, inig01, fimg01;
    QString mesPer1;  // "MMYYYY"
};

// A new row of the year:
//  - no receipt: acquisition from the admission to admission + 364, due on its end,
//    limit its end + 305;
//  - the latest receipt's first month is of the year: its dates, taken (9);
//  - a receipt of another year: the next period, from the day after the receipt's
//    FIMAQU to FIMAQU + 364, due on its end, limit its end + 305.
DatasProgramacao NovaProgramacao(int ano, const QDate &admissao, const UltimoRecibo *recibo);

// The colour of a row: green when taken; red from the limit on; yellow when the limit is
// 60 days away or less; none otherwise.
enum class CorProgramacao { Nenhuma, Verde, Amarela, Vermelha };
CorProgramacao CorDaProgramacao(int status, const QDate &limite, const QDate &hoje);
// The planned end: start + 29 days.
QDate FimProgramado(const QDate &inicio);

// The filters of the planning rows (each replaces the previous one):
//  - by sector: the sector alone, whatever the situation;
//  - by job: the job, and only rows not taken unless the situation is "Gozadas";
//  - by period: a planned or taken start on or after inicio and an end on or before fim,
//    and the situation ("Não Gozadas": not taken, "Gozadas": taken, "Todas": any);
//  - the situation alone ("Todas" lets every row through).
enum class SituacaoProgramacao { NaoGozadas, Gozadas, Todas };
struct FiltroProgramacao {
    enum class Por { Situacao, Setor, Funcao, Periodo } por = Por::Situacao;
    SituacaoProgramacao situacao = SituacaoProgramacao::Todas;
    QString setor, funcao;
    QDate inicio, fim;
};
struct LinhaProgramacao {
    QString setor, funcao;
    QDate inicio, fim;
    int status = 0;
};
bool PassaFiltroProgramacao(const FiltroProgramacao &f, const LinhaProgramacao &l);

// "Executar": the rows of the year created when it has none (every employee of the
// session's company with CODAFT 0 and PROLABORE "101"), then every row of the year
// refreshed: the employee's latest receipt of the company starting in the year makes it
// taken (its dates, limit FIMAQU + 305); otherwise the limit is VENCFER + 305. One transaction. Returns the rows of
// the year.
int ExecutaProgramacao(db::Connection &c, int ano);

// "Gerar Arq." of the vacation credit: the first receipt of the company in MESPER1 that
// is not released answers "Férias de..: " + name + " Não Liberada Exclua ou Libere"; empty
// when all are.
QString RecusaCreditoFerias(db::Connection &c, const QString &mesAno);

} // namespace zuzaz
