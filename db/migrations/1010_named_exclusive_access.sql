-- A named shared resource (publishing to the report portal ...) used by one workstation at a
-- time: the holder keeps its row changed and not committed for as long as it works, so another
-- is refused at once; the engine lets the row go when the holder ends or its process dies.
CREATE TABLE KPX_TACESSO_EXCLUSIVO (
    BDNOME   VARCHAR(100) NOT NULL,
    BDINICIO TIMESTAMP,
    CONSTRAINT PK_KPX_TACESSO_EXCLUSIVO PRIMARY KEY (BDNOME)
);

-- Who holds the row above, committed by the holder, for the message of the one refused.
CREATE TABLE KPX_TACESSO_EXCLUSIVO_DONO (
    BDNOME     VARCHAR(100) NOT NULL,
    BDESTACAO  VARCHAR(255),
    BDPROCESSO INTEGER,
    BDCODUSU   INTEGER,
    BDNOMUSU   VARCHAR(60),
    BDINICIO   TIMESTAMP,
    CONSTRAINT PK_KPX_TACESSO_EXCLUSIVO_DONO PRIMARY KEY (BDNOME)
);
