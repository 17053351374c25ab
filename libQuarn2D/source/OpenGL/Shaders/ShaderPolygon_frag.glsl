#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
// Not used by any program. Unlike the primitive programs it multiplies the
// window position by zoom to find the pattern cell.
in vec4 vColor;
uniform float zoom;
uniform int stippleUse;
uniform int stipplePattern[32];
out vec4 fragColor;

void main()
{
    if (stippleUse == 1) {
        int column = int(gl_FragCoord.x * zoom) % 32;
        int row = int(gl_FragCoord.y * zoom) % 32;
        if (((stipplePattern[row] >> column) & 1) == 0)
            discard;
    }
    fragColor = vColor;
}
