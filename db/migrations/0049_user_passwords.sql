-- A user's password, kept only as a salted, slow hash ("pbkdf2-sha256$<iterations>$<salt>$<hash>",
-- salt and hash in hexadecimal). A user without one cannot log in until it is defined.
ALTER TABLE TUSUARIOS ADD BDSENHA VARCHAR(200);
