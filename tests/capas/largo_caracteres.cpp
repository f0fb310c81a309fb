// A five-line function whose character literals hold braces: the length
// check must count it as five lines, not run on into the next function.
int ConLlaves() {
    const char abre = u8'{';
    return abre + 1'000;
}

int Despues() { return L'}'; }
