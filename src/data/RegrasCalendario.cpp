#include "RegrasCalendario.h"

#include "RotinasDatas.h"
#include "RotinasTexto.h"
#include "TraduzErro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <QDate>
#include <QTime>
#include <stdexcept>

namespace zuzaz {

namespace {

[[noreturn]] void dataInvalida()
{
    throw std::runtime_error(TextoDataInvalida.toStdString());
}

QString soDigitos(const QString &texto)
{
    QString r;
    for (const QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

} // namespace

ContagemMes ContaDiasMes(int mes, int ano)
{
    ContagemMes c;
    const QDate primeiro(ano, mes, 1);
    if (!primeiro.isValid())
        return c;
    c.dias = primeiro.daysInMonth();
    for (int d = 1; d <= c.dias; ++d) {
        const int dia = QDate(ano, mes, d).dayOfWeek();  // 1 Monday .. 7 Sunday
        if (dia == 7)
            ++c.domingos;
        else if (dia == 6)
            ++c.sabados;
    }
    return c;
}

int DiasUteis(int diasNoMes, int domingos, int feriados)
{
    return diasNoMes - domingos - feriados;
}

int DiasUteisMesAno(const QString &mesAno, int domingos, int feriados)
{
    const QDate primeiro(mesAno.mid(2, 4).toInt(), mesAno.left(2).toInt(), 1);
    if (!primeiro.isValid())
        dataInvalida();
    return DiasUteis(DiasNoMes(primeiro), domingos, feriados);
}

int AnoDaCaixa(const QString &texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const int ano = t.toInt(&ok);
    if (!ok || t.isEmpty() || ano < 1 || ano > 9999 || soDigitos(t) != t)
        dataInvalida();
    return ano;
}

QString FiltroAnoCalendario(const QString &ano)
{
    return QStringLiteral("MESANO LIKE '%") + soDigitos(ano) + QStringLiteral("%'");
}

int FeriadosPadraoDoMes(db::Connection &conexao, int mes)
{
    const auto r = conexao.execute(
        QStringLiteral("select count(feriados_padrao.codigo) as qtd from feriados_padrao "
                       "where substring(feriados_padrao.dia_mes from 3 for 2) = ?"),
        {StrZero(mes, 2)});
    return r.rows.empty() ? 0 : r.rows[0][0].toInt();
}

int GeraCalendarioAno(db::Connection &conexao, ClientDataSet &calend, int empresa, const QString &anoTexto)
{
    const int ano = AnoDaCaixa(anoTexto);
    const QString anoStr = StrZero(ano, 4);
    calend.setIndexFieldNames(QStringLiteral("MESANO"));
    int incluidos = 0;
    for (int m = 1; m <= 12; ++m) {
        const QString chave = StrZero(m, 2) + anoStr;
        const ContagemMes c = ContaDiasMes(m, ano);
        const int feriados = FeriadosPadraoDoMes(conexao, m);
        // Read from the database, not from the dataset, so that a filter on another
        // year never makes an existing month look missing.
        const auto existe = conexao.execute(
            QStringLiteral("select count(*) from calendario where mesano = ? and empresa = ?"), {chave, empresa});
        if (!existe.rows.empty() && existe.rows[0][0].toInt() > 0)
            continue;
        calend.append();
        calend.fieldByName(QStringLiteral("MESANO")).setAsString(chave);
        calend.fieldByName(QStringLiteral("DOMINGOS")).setAsInteger(c.domingos);
        calend.fieldByName(QStringLiteral("SABADOS")).setAsInteger(c.sabados);
        calend.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
        calend.fieldByName(QStringLiteral("FERIASDOS")).setAsInteger(feriados);
        calend.fieldByName(QStringLiteral("UTIL")).setAsInteger(DiasUteis(c.dias, c.domingos, feriados));
        calend.post();
        if (calend.applyUpdates(0) == 0)
            ++incluidos;
    }
    calend.refresh();
    return incluidos;
}

QDate DataFeriadoPadrao(const QString &diaMes, int ano)
{
    const QString dm = diaMes.trimmed();
    bool okDia = false, okMes = false;
    const int dia = dm.left(2).toInt(&okDia);
    const int mes = dm.mid(2, 2).toInt(&okMes);
    const QDate data(ano, okMes ? mes : 0, okDia ? dia : 0);
    if (dm.size() < 4 || !data.isValid())
        dataInvalida();
    return data;
}

void AbreFeriadosAno(ClientDataSet &feriados, int ano)
{
    feriados.close();
    feriados.paramByName(QStringLiteral("di")).setAsDate(QDate(ano, 1, 1));
    feriados.paramByName(QStringLiteral("df")).setAsDate(QDate(ano, 12, 31));
    feriados.open();
}

int GeraFeriadosAno(db::Connection &conexao, ClientDataSet &feriados, const QString &anoTexto)
{
    const int ano = AnoDaCaixa(anoTexto);
    AbreFeriadosAno(feriados, ano);
    if (!feriados.isEmpty())
        return 0;
    const auto padrao = conexao.execute(QStringLiteral("select * from feriados_padrao"));
    int incluidos = 0;
    for (const auto &linha : padrao.rows) {
        const QDate data = DataFeriadoPadrao(linha.size() > 2 ? linha[2].toString() : QString(), ano);
        feriados.append();
        feriados.fieldByName(QStringLiteral("ANO")).setAsString(anoTexto.trimmed());
        feriados.fieldByName(QStringLiteral("INI_FER")).setAsTime(QTime(0, 1));
        feriados.fieldByName(QStringLiteral("FIM_FER")).setAsTime(QTime(23, 59));
        feriados.fieldByName(QStringLiteral("DATA")).setAsDate(data);
        feriados.fieldByName(QStringLiteral("DESCRICAO")).setAsString(linha.size() > 1 ? linha[1].toString() : QString());
        feriados.fieldByName(QStringLiteral("TIPO_DATA")).setAsString(QStringLiteral("1"));
        feriados.post();
        if (feriados.applyUpdates(0) == 0)
            ++incluidos;
        feriados.refresh();
    }
    return incluidos;
}

} // namespace zuzaz
