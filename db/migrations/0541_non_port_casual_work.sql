-- Totals of the work of non-port casual workers hired through an intermediary, per company,
-- competence and key: for the company itself (BDPROPRIAEMPRESA) or for a service taker (a cost
-- centre BDCODTPCC of the company's plan BDCODCENTRO). Amounts are the calculation bases and the
-- contribution withheld.
CREATE TABLE KPX_EMP_TTRABAVULSO (
    BDCODEMP          INTEGER NOT NULL,
    BDREF             INTEGER NOT NULL,
    BDCHAVE           INTEGER NOT NULL,
    BDPROPRIAEMPRESA  VARCHAR(5) DEFAULT 'FALSE',
    BDCODCENTRO       INTEGER,
    BDCODTPCC         BIGINT,
    BDCONTPATRONAL    NUMERIC(18,4),
    BDCONTPATRONAL13  NUMERIC(18,4),
    BDFGTS            NUMERIC(18,4),
    BDAPOS15ANOS      NUMERIC(18,4),
    BDAPOS20ANOS      NUMERIC(18,4),
    BDAPOS25ANOS      NUMERIC(18,4),
    BDTOTALCONTRDESC  NUMERIC(18,4),
    CONSTRAINT PK_KPX_EMP_TTRABAVULSO PRIMARY KEY (BDCODEMP, BDREF, BDCHAVE),
    CONSTRAINT CK_KPX_EMP_TTRABAVULSO_PROPRIA CHECK (BDPROPRIAEMPRESA IN ('TRUE', 'FALSE'))
);
