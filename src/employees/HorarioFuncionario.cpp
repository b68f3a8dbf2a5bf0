#include "HorarioFuncionario.h"

#include "data/RotinasDialogos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

std::optional<QTime> hora(ClientDataSet &cds, const char *campo)
{
    const Field &f = cds.fieldByName(QString::fromLatin1(campo));
    if (f.isNull())
        return std::nullopt;
    const QTime t = f.asTime();
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

void poeHora(ClientDataSet &cds, const char *campo, const std::optional<QTime> &t)
{
    Field &f = cds.fieldByName(QString::fromLatin1(campo));
    if (t)
        f.setAsTime(*t);
    else
        f.clear();
}

// The span from one time to another, past midnight when the second is earlier.
std::optional<QTime> intervalo(const std::optional<QTime> &de, const std::optional<QTime> &ate)
{
    if (!de || !ate)
        return std::nullopt;
    return QTime(0, 0).addSecs(de->secsTo(*ate));
}

} // namespace

QString NomeDiaSemana(int dia)
{
    static const QStringList dias{QStringLiteral("Seg"), QStringLiteral("Ter"), QStringLiteral("Qua"),
                                  QStringLiteral("Qui"), QStringLiteral("Sex"), QStringLiteral("Sab"),
                                  QStringLiteral("Dom"), QStringLiteral("Var")};
    return dia >= 1 && dia <= 8 ? dias[dia - 1] : QString();
}

QString TextoGravarHorarioPara(int dia)
{
    return QStringLiteral("Gravar Horário Para : ") + NomeDiaSemana(dia);
}

HorarioDia HorarioDoDia(const std::optional<QTime> &entrada01, const std::optional<QTime> &saida01,
                        const std::optional<QTime> &entrada02, const std::optional<QTime> &saida02)
{
    HorarioDia d;
    d.entrada = entrada01;
    if (!entrada02 && !saida02) {
        // One shift: it ends at the first exit and has no break.
        d.saida = saida01;
    } else {
        d.saida = saida02;
        d.interSai = saida01;
        d.interRet = entrada02;
        d.interMin = intervalo(saida01, entrada02);
    }
    d.jorDia = intervalo(d.entrada, d.saida);
    return d;
}

void PreencheHorarioDia(ClientDataSet &dias, ClientDataSet &horarios)
{
    const HorarioDia d = HorarioDoDia(hora(horarios, "ENTRADA01"), hora(horarios, "SAIDA01"),
                                      hora(horarios, "ENTRADA02"), hora(horarios, "SAIDA02"));
    dias.fieldByName(QStringLiteral("ID_HORARIO")).setAsInteger(horarios.fieldByName(QStringLiteral("CODIGO")).asInteger());
    poeHora(dias, "ENTRADA", d.entrada);
    poeHora(dias, "SAIDA", d.saida);
    poeHora(dias, "INTER_SAI", d.interSai);
    poeHora(dias, "INTER_RET", d.interRet);
    poeHora(dias, "JOR_DIA", d.jorDia);
    poeHora(dias, "INTER_MIN", d.interMin);
}

bool HorarioDiaGravado(db::Connection &con, int matFun, int empresa, const QString &dia, int exceto)
{
    return !con.execute(QStringLiteral("select 1 from HORARIO_FUNC where MATFUN = ? and EMPRESA = ? and DIA_SEM = ? "
                                       "and CODIGO <> ?"),
                        {matFun, empresa, dia.trimmed(), exceto})
                .rows.empty();
}

std::optional<QString> RecusaHorarioDia(ClientDataSet &dias)
{
    const int dia = dias.fieldByName(QStringLiteral("DIA_SEM")).asString().trimmed().toInt();
    if (NomeDiaSemana(dia).isEmpty())
        return QStringLiteral("Escolha o dia da semana do horário (Seg a Dom, ou Var)");
    if (dias.fieldByName(QStringLiteral("ID_HORARIO")).isNull())
        return QStringLiteral("Escolha na tabela de horários o horário deste dia");
    if (!hora(dias, "ENTRADA") || !hora(dias, "SAIDA"))
        return QStringLiteral("O horário escolhido não tem entrada e saída: complete-o na tabela de horários");
    return std::nullopt;
}

int GeraHorariosFuncionario(ClientDataSet &dias, ClientDataSet &horarios, int matFun, int empresa)
{
    if (matFun <= 0 || !horarios.active() || horarios.isEmpty())
        return 0;
    db::Connection &con = *dias.connection();
    int novos = 0;
    for (int dia = 1; dia <= 8; ++dia) {
        const QString codigo = QString::number(dia);
        if (HorarioDiaGravado(con, matFun, empresa, codigo))
            continue;
        if (!ConfirmaSimNao(TextoGravarHorarioPara(dia), TituloGeraHorario))
            continue;
        dias.append();
        dias.fieldByName(QStringLiteral("MATFUN")).setAsInteger(matFun);
        dias.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
        dias.fieldByName(QStringLiteral("DIA_SEM")).setAsString(codigo);
        PreencheHorarioDia(dias, horarios);
        dias.post();
        ++novos;
    }
    if (novos == 0)
        return 0;
    try {
        dias.applyUpdates(0);
    } catch (...) {
        // Nothing was written: the list goes back to what is stored.
        dias.cancelUpdates();
        throw;
    }
    dias.refresh();
    return novos;
}

} // namespace zuzaz
