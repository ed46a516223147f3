-- The periods of the employer's periodic eSocial events: closed by the S-1299 the module generated,
-- open again after its S-1298. A period without a row was never closed.
CREATE TABLE KPX_ESOCIAL_TPERIODO (
    BDCODEMP       INTEGER NOT NULL,  -- the head office, which declares for its branches
    BDPERAPUR      INTEGER NOT NULL,  -- YYYYMM; YYYY for the annual (13th salary) period
    BDFECHADO      VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    BDCODARQUIVO   INTEGER,           -- log row of the event that closed or reopened it
    CONSTRAINT PK_KPX_ESOCIAL_TPERIODO PRIMARY KEY (BDCODEMP, BDPERAPUR)
);

INSERT INTO KPX_ESOCIAL_TTIPOEVENTO VALUES (19, 'S-1298', 'Reabertura dos eventos periódicos');
INSERT INTO KPX_ESOCIAL_TTIPOEVENTO VALUES (20, 'S-1299', 'Fechamento dos eventos periódicos');
